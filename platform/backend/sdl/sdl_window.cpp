// The SDL backend's display and window: the video driver chosen among the
// displays that are set, why none can be used, our own window or a host's.

#include "platform/backend/sdl/sdl_backend_class.h"

#include "platform/backend/shared/display_problem.h"
#include "platform/backend/x11/x11_display_loss.h"
#include "platform/backend/x11/x11_display_problem.h"
#include "platform/backend/x11/x11_embed.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace backend::sdl {

bool SdlBackend::open() {
  // Signals are the program's to handle; a screensaver must not hold off the
  // host's own screensaver.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!chooseVideoDriver()) {
    refuseDisplay();
    return false;
  }
  // SDL puts back the X error handler it found when its video started
  // before it closes its connections, and the last errors of a window that
  // has gone arrive only then: the handler it finds must be ours.
  if (options_.embedded()) x11::tolerateErrorsAbout(0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    refuseDisplay();
    return false;
  }
  videoStarted_ = true;
  // SDL's offscreen and dummy drivers show nothing to anyone: a show there
  // would run unseen and never end.
  if (const char* used = SDL_GetCurrentVideoDriver(); !used || !realDriver(used)) {
    refuseDisplay(std::string("it offers only SDL's ") + (used ? used : "unknown") +
                  " driver, which shows nothing");
    return false;
  }
  // On X the window's surface goes straight to the server through shared
  // memory; a GL texture behind it would cost several times as much where
  // GL runs on the processor. Other hosts draw surfaces only through GL.
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, driver && std::strcmp(driver, "x11") == 0 ? "0" : "1");
  start_ = SDL_GetTicks64();
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == static_cast<Uint32>(-1)) {
    complain("cannot register an event");
    return false;
  }
  if (!(options_.embedded() ? openForeignWindow() : openOwnWindow())) return false;
  view_ = std::make_unique<sdl::WindowView>(window_);
  if (!options_.aboutMode) SDL_ShowCursor(SDL_DISABLE);
  windowId_ = SDL_GetWindowID(window_);
  const auto handles = x11HandlesOf(window_);
  if (handles) x11::endRunOnDisplayLoss(handles->display);
  if (handles && options_.fullScreen()) outputs_ = x11::X11Outputs::make(handles->display, handles->window);
  if (outputs_) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  if (options_.wakesOnMotion()) restPointer();
  return true;
}

void SdlBackend::raise() {
  if (options_.embedded()) return;
  SDL_ShowWindow(window_);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

bool SdlBackend::realDriver(const char* driver) {
  return std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0;
}

// Only the drivers of the displays that are set and answer: on its own SDL
// would go on to a driver that draws into memory when none of them can be
// used (and Xlib would print its own complaints on the way). A driver the
// user names in SDL_VIDEODRIVER is theirs to choose. False when no display
// that is set can be used.
bool SdlBackend::chooseVideoDriver() {
  const Displays& displays = options_.displays;
  if (!displays.x11.empty()) x11Problem_ = x11::displayProblem(displays.x11);
  if (!displays.wayland.empty()) waylandProblem_ = waylandDisplayProblem(displays);
  const bool x11 = !displays.x11.empty() && x11Problem_.empty();
  if (options_.embedded()) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    return x11;
  }
  if (displays.sdlDriverNamed) return true;
  std::string drivers;
  if (x11) drivers = "x11";
  if (!displays.wayland.empty() && waylandProblem_.empty()) {
    drivers += drivers.empty() ? "wayland" : ",wayland";
  }
  if (drivers.empty()) return false;
  // Over an SDL_VIDEODRIVER that is set but empty, which SDL would read as
  // "any driver".
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

// One line that names the display and says why it cannot be used: what
// stands in the way of each display that was tried, or else `reason`, or
// else what SDL said.
void SdlBackend::refuseDisplay(std::string reason) const {
  const Displays& displays = options_.displays;
  std::vector<std::pair<std::string, std::string>> problems; // (name, why)
  const auto tried = [&](const std::string& display, std::string problem) {
    if (!display.empty()) problems.emplace_back(display, std::move(problem));
  };
  if (reason.empty() && (options_.embedded() || !displays.sdlDriverNamed)) {
    tried(displays.x11, x11Problem_);
    if (!options_.embedded()) tried(displays.wayland, waylandProblem_);
    std::erase_if(problems, [](const auto& problem) { return problem.second.empty(); });
  }
  if (problems.empty()) {
    const char* error = SDL_GetError();
    if (reason.empty() && displays.x11.empty() && displays.wayland.empty()) reason = "none is set";
    if (reason.empty()) reason = error && *error ? error : "it cannot be opened";
    tried(!displays.x11.empty() ? displays.x11 : displays.wayland, reason);
  }
  std::string line = problems.empty() ? "cannot use a display: " + reason : "cannot use the display";
  for (std::size_t i = 0; i < problems.size(); ++i) {
    line += (i == 0 ? " \"" : "; nor \"") + problems[i].first + "\": " + problems[i].second;
  }
  report(line);
}

Size SdlBackend::deviceSize() const {
  if (auto shown = view_ ? view_->screenSize() : std::nullopt) return *shown;
  return {std::max(1, options_.screenWidth), std::max(1, options_.screenHeight)};
}

bool SdlBackend::openOwnWindow() {
  const Size device = deviceSize();
  Uint32 flags = SDL_WINDOW_HIDDEN; // shown by the first present()
  SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), device.width,
                 device.height};
  if (options_.aboutMode || options_.windowed) {
    SDL_Rect usable{};
    Size room = device;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) room = {usable.w, usable.h};
    const std::int32_t scale = windowScale(room, device, 2);
    place.w = device.width * scale;
    place.h = device.height * scale;
    flags |= SDL_WINDOW_RESIZABLE;
  } else {
    // Full screen is the window manager's to grant; made at the display's
    // size and place, the window covers it even where nobody grants it.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    SDL_GetDisplayBounds(0, &place);
  }
  window_ = SDL_CreateWindow("Vorlex", place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    complain("cannot make the window");
    return false;
  }
  return true;
}

bool SdlBackend::openForeignWindow() {
  if (options_.embedWindow) {
    foreignId_ = *options_.embedWindow;
  } else if (auto root = x11::defaultRootWindow(options_.displays.x11)) {
    foreignId_ = *root;
  } else {
    report("cannot open the display");
    return false;
  }
  if (const std::string problem = x11::unusableWindow(options_.displays.x11, foreignId_); !problem.empty()) {
    report(problem);
    return false;
  }
  x11::tolerateErrorsAbout(foreignId_);
  window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(foreignId_)));
  if (!window_) {
    complain("cannot use the given window");
    return false;
  }
  // SDL wakes a waiting loop through the window it made last; a message to
  // a window someone else made would reach them, not us. A hidden window of
  // our own takes the wake-ups. Made before the foreign window is followed:
  // making a window, SDL asks for the root's property changes alone.
  wakeupWindow_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (const auto handles = x11HandlesOf(window_)) {
    x11::followForeignWindow(handles->display, foreignId_);
    foreign_ = true;
  }
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

} // namespace backend::sdl
