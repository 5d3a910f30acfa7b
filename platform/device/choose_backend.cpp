#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device/device.h"

#include <cstdlib>
#include <iostream>

namespace device {

namespace {

bool displayReachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

std::unique_ptr<backend::Backend> headless(const Options& options) {
  // Nothing in a program reads the backend's copy of the frames.
  return backend::makeHeadlessBackend({.virtualTime = options.virtualTime, .keepFrames = false});
}

} // namespace

std::unique_ptr<backend::Backend> chooseBackend(const Options& options) {
  std::optional<std::string> name = options.backend;
  if (!name) {
    if (const char* chosen = std::getenv("VORLEX_BACKEND"); chosen != nullptr && chosen[0] != 0) {
      name = chosen;
    }
  }
  if (name == "headless") {
    return headless(options);
  }
  if (name == "sdl") {
    return backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode));
  }
  if (name) {
    std::cerr << "vorlex: unknown backend \"" << *name << "\" (VORLEX_BACKEND is sdl or headless)\n";
    return nullptr;
  }
  if (displayReachable() && !options.virtualTime) {
    // A display that is set but cannot be used has been named with the
    // reason: a show nobody sees would run on without end.
    return backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode));
  }
  return headless(options);
}

} // namespace device
