#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/shared/pointer_wake.h"
#include "platform/backend/sdl/display_problem.h"
#include "platform/backend/sdl/sdl_geometry.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/sdl_picture.h"
#include "platform/backend/sdl/x11_display_loss.h"
#include "platform/backend/sdl/x11_embed.h"
#include "platform/backend/sdl/x11_outputs.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace backend {
namespace {

using sdl::Point;
using sdl::Rect;
using sdl::Size;

class SdlBackend final : public Backend {
public:
  SdlBackend(const SdlOptions& options, std::string* failure) : options_(options), failure_(failure) {}
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  ~SdlBackend() override {
    outputs_.reset();
    picture_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // What the requests about a foreign window that has gone cause arrives
    // now, while those errors are still expected, not when the video's end
    // has put the strict handler back.
    if (wakeupWindow_) {
      sdl::x11::settle(wakeupWindow_);
      SDL_DestroyWindow(wakeupWindow_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (foreignId_ != 0) sdl::x11::forgetForeignWindow();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  bool open() {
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
    if (embedded()) sdl::x11::tolerateErrorsAbout(0);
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
    if (!(embedded() ? openForeignWindow() : openOwnWindow())) return false;
    picture_ = std::make_unique<sdl::WindowPicture>(window_);
    if (!options_.aboutMode) SDL_ShowCursor(SDL_DISABLE);
    windowId_ = SDL_GetWindowID(window_);
    sdl::x11::endRunOnDisplayLoss(window_);
    if (!embedded() && !options_.aboutMode && !options_.windowed) outputs_ = sdl::X11Outputs::make(window_);
    if (outputs_) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    if (wakesOnMotion()) restPointer();
    return true;
  }

  std::uint64_t now() override { return SDL_GetTicks64() - start_; }

  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override {
    for (;;) {
      if (auto event = takeInjected()) return event;
      int timeout = -1;
      if (deadline) {
        const std::uint64_t at = now();
        if (at >= *deadline) return std::nullopt;
        timeout = static_cast<int>(std::min<std::uint64_t>(*deadline - at, INT_MAX));
      }
      SDL_Event host;
      if (SDL_WaitEventTimeout(&host, timeout) == 0) continue;
      if (auto event = translate(host)) return event;
    }
  }

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override {
    if (gone_) return;
    // The window appears with the device's first frame, not before: a start
    // that only finds the running instance and ends must never map a window
    // (it would take the focus, and the running show would end).
    if (!embedded() && !shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
      if (outputs_) rearrange(true);
    }
    picture_->show(screen, changed);
    if (outputs_) outputs_->show(screen, changed);
  }

  void raise() override {
    if (embedded()) return;
    SDL_ShowWindow(window_);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void inject(const Event& event) override {
    {
      const std::lock_guard lock(mutex_);
      injected_.push_back(event);
    }
    // Only a wake-up: the event itself waits in injected_, so a full SDL
    // queue delays it to the next wake instead of losing it.
    SDL_Event wake{};
    wake.type = wakeEvent_;
    SDL_PushEvent(&wake);
  }

  bool hasFeature(Feature feature) const override {
    return feature == Feature::modalBox || feature == Feature::realTime;
  }
  std::string name() const override { return "sdl"; }

private:
  static bool realDriver(const char* driver) {
    return std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0;
  }

  static bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  }

  // Only the drivers of the displays that are set and answer: on its own SDL
  // would go on to a driver that draws into memory when none of them can be
  // used (and Xlib would print its own complaints on the way). A driver the
  // user names in SDL_VIDEODRIVER is theirs to choose. False when no display
  // that is set can be used.
  bool chooseVideoDriver() {
    if (isSet("DISPLAY")) x11Problem_ = sdl::x11DisplayProblem();
    if (isSet("WAYLAND_DISPLAY")) waylandProblem_ = sdl::waylandDisplayProblem();
    const bool x11 = isSet("DISPLAY") && x11Problem_.empty();
    if (embedded()) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
      return x11;
    }
    if (isSet("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (x11) drivers = "x11";
    if (isSet("WAYLAND_DISPLAY") && waylandProblem_.empty()) {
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
  void refuseDisplay(std::string reason = {}) const {
    std::vector<std::pair<std::string, std::string>> problems; // (name, why)
    const auto tried = [&](const char* variable, std::string problem) {
      if (isSet(variable)) problems.emplace_back(std::getenv(variable), std::move(problem));
    };
    if (reason.empty() && (embedded() || !isSet("SDL_VIDEODRIVER"))) {
      tried("DISPLAY", x11Problem_);
      if (!embedded()) tried("WAYLAND_DISPLAY", waylandProblem_);
      std::erase_if(problems, [](const auto& problem) { return problem.second.empty(); });
    }
    if (problems.empty()) {
      const char* error = SDL_GetError();
      if (reason.empty() && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) reason = "none is set";
      if (reason.empty()) reason = error && *error ? error : "it cannot be opened";
      tried(isSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY", reason);
    }
    std::string line = problems.empty() ? "cannot use a display: " + reason : "cannot use the display";
    for (std::size_t i = 0; i < problems.size(); ++i) {
      line += (i == 0 ? " \"" : "; nor \"") + problems[i].first + "\": " + problems[i].second;
    }
    report(line);
  }

  // Why the backend cannot open: kept for the caller when it asked, else on
  // standard error.
  void report(const std::string& line) const {
    if (failure_) {
      *failure_ = "vorlex: " + line;
    } else {
      std::fprintf(stderr, "vorlex: %s\n", line.c_str());
    }
  }

  void complain(const char* what) const { report(std::string(what) + ": " + SDL_GetError()); }

  bool embedded() const { return options_.embedWindow.has_value() || options_.onRootWindow; }

  // Saver mode in a window or on the screen of our own: the host's input is
  // ours, and motion of the pointer wakes the show.
  bool wakesOnMotion() const { return options_.deliverInput && !options_.aboutMode && !embedded(); }

  // Where the pointer rests as the show starts. Only X tells where it is
  // before it moves; elsewhere it rests where it is first seen.
  void restPointer() {
    if (outputs_) {
      if (const auto spot = outputs_->pointer()) {
        wake_.restAt(spot->onRoot.x, spot->onRoot.y);
        restScreen_ = spot->screen;
      }
      return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y); // on X, the root's coordinates
    wake_.restAt(x, y);
  }

  // The pointer has moved to `spot`, over device pixel `device`: a tap there
  // once it has gone far enough (or onto another screen).
  std::optional<Event> motion(const sdl::PointerSpot& spot, Point device) {
    if (!wakesOnMotion() || woken_) return std::nullopt;
    const bool otherScreen = restScreen_ && spot.screen != *restScreen_;
    if (!wake_.movedTo(spot.onRoot.x, spot.onRoot.y) && !otherScreen) return std::nullopt;
    woken_ = true;
    return Event::tapAt(device.x, device.y);
  }

  // Shares the display's monitors between our window and the covers, after
  // making the window cover the default screen when `fit`; then draws them
  // all again.
  void rearrange(bool fit) {
    const Rect window = fit ? outputs_->fitWindowToRoot() : outputs_->windowOnRoot();
    picture_->arrange(outputs_->arrange(window));
    showCoversWhole();
  }

  void showCoversWhole() {
    if (const auto shown = picture_->shownScreen()) outputs_->show(*shown, {0, shown->height});
  }

  std::optional<Event> outputsEvent(const SDL_SysWMmsg& message) {
    const sdl::X11Outputs::Happening happening = outputs_->take(message);
    using Kind = sdl::X11Outputs::Happening::Kind;
    switch (happening.kind) {
    case Kind::rearranged:
      if (shown_) rearrange(true);
      return std::nullopt;
    case Kind::exposed: showCoversWhole(); return std::nullopt;
    case Kind::tap:
      if (!options_.deliverInput) return std::nullopt;
      return Event::tapAt(happening.device.x, happening.device.y, happening.button);
    case Kind::motion: return motion(happening.pointer, happening.device);
    case Kind::nothing: return std::nullopt;
    }
    return std::nullopt;
  }

  // The device pixel a host point of our window shows, or the nearest one
  // (tappedPixel); an arranged window by the area the point is in.
  std::optional<Point> devicePixelAt(Point host, bool aboutPage) const {
    const Size device = deviceSize();
    const sdl::Size window = picture_->windowSize();
    const std::vector<Rect> places = picture_->places(window);
    if (places.empty()) return std::nullopt;
    const auto area = sdl::areaAt(host, picture_->areas());
    return sdl::tappedPixel(host, places[area.value_or(0)], device, aboutPage);
  }

  Size deviceSize() const {
    if (auto shown = picture_ ? picture_->screenSize() : std::nullopt) return *shown;
    return {std::max(1, options_.screenWidth), std::max(1, options_.screenHeight)};
  }

  bool openOwnWindow() {
    const Size device = deviceSize();
    Uint32 flags = SDL_WINDOW_HIDDEN; // shown by the first present()
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                   device.width, device.height};
    if (options_.aboutMode || options_.windowed) {
      SDL_Rect usable{};
      Size room = device;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0) room = {usable.w, usable.h};
      const std::int32_t scale = sdl::windowScale(room, device, 2);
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

  bool openForeignWindow() {
    if (options_.embedWindow) {
      foreignId_ = *options_.embedWindow;
    } else if (auto root = sdl::x11::defaultRootWindow()) {
      foreignId_ = *root;
    } else {
      report("cannot open the display");
      return false;
    }
    if (const std::string problem = sdl::x11::unusableWindow(foreignId_); !problem.empty()) {
      report(problem);
      return false;
    }
    sdl::x11::tolerateErrorsAbout(foreignId_);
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
    foreign_ = sdl::x11::followForeignWindow(window_, foreignId_);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
  }

  std::optional<Event> takeInjected() {
    const std::lock_guard lock(mutex_);
    if (injected_.empty()) return std::nullopt;
    Event event = injected_.front();
    injected_.pop_front();
    return event;
  }

  std::optional<Event> translate(const SDL_Event& host) {
    switch (host.type) {
    case SDL_QUIT: return close();
    case SDL_WINDOWEVENT: return windowEvent(host.window);
    case SDL_MOUSEBUTTONDOWN: return tap(host.button);
    case SDL_MOUSEMOTION: return pointerMoved(host.motion);
    case SDL_KEYDOWN: return key(host.key);
    case SDL_SYSWMEVENT:
      if (!host.syswm.msg) return std::nullopt;
      if (foreign_ && sdl::x11::isDestruction(*host.syswm.msg, foreignId_)) {
        gone_ = true;
        return close();
      }
      if (foreign_) {
        // SDL does not tell a foreign window's new size; X does.
        if (const auto size = sdl::x11::newSize(*host.syswm.msg, foreignId_); size && !gone_)
          picture_->arrange({}, *size);
        return std::nullopt;
      }
      if (outputs_) return outputsEvent(*host.syswm.msg);
      return std::nullopt;
    default: return std::nullopt;
    }
  }

  static Event close() { return Event::closeRequest(); }

  std::optional<Event> windowEvent(const SDL_WindowEvent& host) {
    if (host.windowID != windowId_) return std::nullopt;
    switch (host.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!gone_) picture_->redraw();
      [[fallthrough]];
    case SDL_WINDOWEVENT_MOVED:
      // Where the window lies decides which monitors it shows.
      if (outputs_ && shown_) rearrange(false);
      return std::nullopt;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      if (!options_.deliverInput) return std::nullopt;
      Event event;
      event.type = Event::Type::activation;
      event.active = host.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      return event;
    }
    default: return std::nullopt;
    }
  }

  std::optional<Event> tap(const SDL_MouseButtonEvent& host) {
    if (!options_.deliverInput || host.windowID != windowId_) return std::nullopt;
    int button = 0;
    if (host.button == SDL_BUTTON_LEFT) button = 1;
    if (host.button == SDL_BUTTON_RIGHT) button = 2;
    if (button == 0) return std::nullopt;
    const auto point = devicePixelAt({host.x, host.y}, options_.aboutMode);
    if (!point) return std::nullopt;
    Event event;
    event.type = Event::Type::tap;
    event.x = point->x;
    event.y = point->y;
    event.button = button;
    return event;
  }

  std::optional<Event> pointerMoved(const SDL_MouseMotionEvent& host) {
    if (!wakesOnMotion() || host.windowID != windowId_ || woken_) return std::nullopt;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    const auto device = devicePixelAt({host.x, host.y}, false);
    if (!device) return std::nullopt;
    const int screen = outputs_ ? outputs_->defaultScreen() : 0;
    return motion({screen, {x + host.x, y + host.y}}, *device);
  }

  std::optional<Event> key(const SDL_KeyboardEvent& host) {
    // Keys reach the window under the pointer even when the host never said
    // it had the focus; those come without a window.
    if (!options_.deliverInput || (host.windowID != windowId_ && host.windowID != 0)) return std::nullopt;
    const std::uint32_t code = sdl::virtualKey(host.keysym.sym);
    if (code == 0) return std::nullopt;
    Event event;
    event.type = Event::Type::key;
    event.keyCode = code;
    event.alt = (host.keysym.mod & KMOD_ALT) != 0;
    event.character = textOfKey();
    if (event.character == 0) event.character = controlCharacter(code);
    return event;
  }

  // The host sends the text a key makes right after the key itself.
  static std::uint32_t textOfKey() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return 0;
    if (next.type != SDL_TEXTINPUT) return 0;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return sdl::firstCodePoint(next.text.text);
  }

  SdlOptions options_;
  std::string* failure_ = nullptr;
  std::string x11Problem_;     // why $DISPLAY cannot be used, empty when it can
  std::string waylandProblem_; // the same of $WAYLAND_DISPLAY
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Window* wakeupWindow_ = nullptr;
  std::unique_ptr<sdl::WindowPicture> picture_;
  std::unique_ptr<sdl::X11Outputs> outputs_; // saver mode full screen on X: every monitor
  PointerWake wake_;
  std::optional<int> restScreen_; // the screen the pointer rests on, when X tells
  bool woken_ = false;            // motion has tapped once
  Uint32 windowId_ = 0;
  std::uint64_t foreignId_ = 0;
  bool foreign_ = false; // following a window someone else made
  bool gone_ = false;    // that window has been destroyed
  bool shown_ = false;   // our own window has been shown (by the first present)
  Uint64 start_ = 0;
  Uint32 wakeEvent_ = 0;
  std::mutex mutex_;
  std::deque<Event> injected_;
};

} // namespace

SdlOptions sdlOptionsFromEnvironment(bool aboutMode) {
  SdlOptions options;
  options.aboutMode = aboutMode;
  const char* windowed = std::getenv("VORLEX_WINDOWED");
  options.windowed = windowed && std::strcmp(windowed, "1") == 0;
  return options;
}

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string* failure) {
  auto backend = std::make_unique<SdlBackend>(options, failure);
  if (!backend->open()) return nullptr;
  return backend;
}

} // namespace backend
