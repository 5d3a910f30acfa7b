#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/sdl/sdl_geometry.h"
#include "platform/backend/sdl/sdl_keys.h"
#include "platform/backend/sdl/sdl_picture.h"
#include "platform/backend/sdl/x11_embed.h"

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
#include <vector>

namespace backend {
namespace {

using sdl::Point;
using sdl::Rect;
using sdl::Size;

void complain(const char* what) { std::fprintf(stderr, "vorlex: %s: %s\n", what, SDL_GetError()); }

class SdlBackend final : public Backend {
public:
  explicit SdlBackend(const SdlOptions& options) : options_(options) {}
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  ~SdlBackend() override {
    picture_.reset();
    if (wakeupWindow_) SDL_DestroyWindow(wakeupWindow_);
    if (window_) SDL_DestroyWindow(window_);
    if (foreignId_ != 0) sdl::x11::forgetForeignWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  bool open() {
    // Signals are the program's to handle; a screensaver must not hold off the
    // host's own screensaver.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (embedded()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      complain("cannot open the display");
      return false;
    }
    videoStarted_ = true;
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
    }
    picture_->show(screen, changed);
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

  std::string name() const override { return "sdl"; }

private:
  bool embedded() const { return options_.embedWindow.has_value() || options_.onRootWindow; }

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
      std::fprintf(stderr, "vorlex: cannot open the display\n");
      return false;
    }
    if (!sdl::x11::windowExists(foreignId_)) {
      std::fprintf(stderr, "vorlex: there is no window 0x%llx on the display\n",
                   static_cast<unsigned long long>(foreignId_));
      return false;
    }
    sdl::x11::tolerateErrorsAbout(foreignId_);
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(foreignId_)));
    if (!window_) {
      complain("cannot use the given window");
      return false;
    }
    foreign_ = sdl::x11::followForeignWindow(window_, foreignId_);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // SDL wakes a waiting loop through the window it made last; a message to
    // a window someone else made would reach them, not us. A hidden window of
    // our own takes the wake-ups.
    wakeupWindow_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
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
    case SDL_KEYDOWN: return key(host.key);
    case SDL_SYSWMEVENT:
      if (foreign_ && host.syswm.msg && sdl::x11::isDestruction(*host.syswm.msg, foreignId_)) {
        gone_ = true;
        return close();
      }
      return std::nullopt;
    default: return std::nullopt;
    }
  }

  static Event close() {
    Event event;
    event.type = Event::Type::close;
    return event;
  }

  std::optional<Event> windowEvent(const SDL_WindowEvent& host) {
    if (host.windowID != windowId_) return std::nullopt;
    switch (host.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!gone_) picture_->redraw();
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
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Size device = deviceSize();
    const auto point = sdl::hostToDevice({host.x, host.y}, sdl::placement({width, height}, device), device);
    if (!point) return std::nullopt;
    Event event;
    event.type = Event::Type::tap;
    event.x = point->x;
    event.y = point->y;
    event.button = button;
    return event;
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
    if (event.character == 0) event.character = sdl::controlCharacter(code);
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
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Window* wakeupWindow_ = nullptr;
  std::unique_ptr<sdl::WindowPicture> picture_;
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

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open()) return nullptr;
  return backend;
}

} // namespace backend
