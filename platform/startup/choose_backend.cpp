#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_module_loader.h"
#include "platform/backend/shared/failure.h"
#include "platform/backend/wayland/wayland_backend.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/startup/host_environment.h"
#include "platform/startup/startup.h"

#include <array>
#include <string_view>

namespace startup {

namespace {

// What a backend is made from: the program's options and the environment.
struct Request {
  const Options& options;
  const HostEnvironment& environment;
  const SaverWindow* saverWindow; // a screensaver host's window, or none
  std::string* failure;
};

// One backend the device can run on.
struct BackendEntry {
  std::string_view name;
  // Whether it can draw into a screensaver host's window.
  bool showsIntoSaverWindow;
  // Whether the backend is the one to try here when none is named.
  bool (*usable)(const Request& request);
  // Makes it; nothing (with the reason reported) when it cannot be made.
  std::unique_ptr<backend::Backend> (*make)(const Request& request);
};

std::unique_ptr<backend::Backend> makeWayland(const Request& request) {
  return backend::makeWaylandBackend({.aboutMode = request.options.aboutMode,
                                      .windowed = request.environment.windowed,
                                      .displays = request.environment.displays},
                                     request.failure);
}

// What a window of our own, or a screensaver host's, asks of the backends
// that show on X.
backend::WindowOptions windowOptions(const Request& request) {
  backend::WindowOptions window;
  window.aboutMode = request.options.aboutMode;
  window.windowed = request.environment.windowed;
  window.displays = request.environment.displays;
  if (const SaverWindow* saver = request.saverWindow) {
    window.deliverInput = false;
    switch (saver->kind) {
    case SaverWindow::Kind::own: window.windowed = true; break;
    case SaverWindow::Kind::root: window.onRootWindow = true; break;
    case SaverWindow::Kind::given: window.embedWindow = saver->id; break;
    }
  }
  return window;
}

std::unique_ptr<backend::Backend> makeX11(const Request& request) {
  return backend::makeX11Backend(windowOptions(request), request.failure);
}

std::unique_ptr<backend::Backend> makeSdl(const Request& request) {
  return backend::loadSdlBackend(windowOptions(request), request.failure);
}

std::unique_ptr<backend::Backend> makeHeadless(const Request& request) {
  // Nothing in a program reads the backend's copy of the frames.
  const Options& options = request.options;
  return backend::makeHeadlessBackend(
      {.virtualTime = options.virtualTime, .keepFrames = false, .wakeOnMotion = !options.aboutMode},
      request.environment.inputScript, request.failure);
}

// The backends in the order they are considered when none is named: the
// compositor of a Wayland session, then an X display, and only where no
// display is set (or in virtual time) the screen in memory. A screensaver
// host's window is an X window: there only x11 is tried, and it says why
// when it cannot show there. SDL is there for whoever names it; nothing
// chooses it by itself.
constexpr std::array kBackends{
    BackendEntry{
        "wayland",
        false,
        [](const Request& r) { return !r.environment.displays.wayland.empty() && !r.options.virtualTime; },
        makeWayland,
    },
    BackendEntry{
        "x11",
        true,
        [](const Request& r) {
          return r.saverWindow != nullptr || (!r.environment.displays.x11.empty() && !r.options.virtualTime);
        },
        makeX11,
    },
    BackendEntry{
        "sdl",
        false,
        [](const Request&) { return false; },
        makeSdl,
    },
    BackendEntry{
        "headless",
        false,
        [](const Request& r) {
          const backend::Displays& displays = r.environment.displays;
          return r.options.virtualTime || (displays.x11.empty() && displays.wayland.empty());
        },
        makeHeadless,
    },
};

// The backend asked for: the options' own, else VORLEX_BACKEND; empty is none.
// A screensaver host's run takes what can show into its window, whatever the
// environment names.
std::string requestedName(const Request& request) {
  if (request.saverWindow != nullptr) return {};
  if (request.options.backend) return *request.options.backend;
  return request.environment.backend;
}

std::string knownNames() {
  std::string names;
  for (std::size_t i = 0; i < kBackends.size(); ++i) {
    if (i > 0) names += i + 1 == kBackends.size() ? " or " : ", ";
    names += kBackends[i].name;
  }
  return names;
}

bool fits(const BackendEntry& entry, const Request& request) {
  return request.saverWindow == nullptr || entry.showsIntoSaverWindow;
}

std::unique_ptr<backend::Backend> choose(const Request& request) {
  const std::string name = requestedName(request);
  if (!name.empty()) {
    for (const BackendEntry& entry : kBackends) {
      if (entry.name == name) return entry.make(request);
    }
    backend::reportFailure(request.failure,
                           "unknown backend \"" + name + "\" (VORLEX_BACKEND is " + knownNames() + ")");
    return nullptr;
  }
  // The backends usable here, in order. A display that is set but cannot be
  // used has been named with the reason, and the show does not go on without
  // it, since a show nobody sees would run on without end.
  for (const BackendEntry& entry : kBackends) {
    if (!fits(entry, request) || !entry.usable(request)) continue;
    if (auto made = entry.make(request)) return made;
  }
  return nullptr;
}

} // namespace

std::unique_ptr<backend::Backend> chooseBackend(const Options& options, std::string* failure) {
  const HostEnvironment environment = readHostEnvironment();
  return choose({options, environment, nullptr, failure});
}

std::unique_ptr<backend::Backend> chooseSaverBackend(const SaverWindow& window, std::string* failure) {
  const HostEnvironment environment = readHostEnvironment();
  const Options saverMode;
  return choose({saverMode, environment, &window, failure});
}

} // namespace startup
