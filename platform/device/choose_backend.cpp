/*
 * Picks a backend by falling through: the name in the options, then VORLEX_BACKEND, then what the
 * environment offers. A known name is final, and whatever its maker returns goes to the caller.
 * Without a name, Wayland is tried before SDL, and headless is the last resort.
 */
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/wayland/wayland_backend.h"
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
  if (name == "wayland") {
    return backend::makeWaylandBackend(backend::waylandOptionsFromEnvironment(options.aboutMode));
  }
  if (name == "sdl") {
    return backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode));
  }
  // An empty string in options.backend ends here too, since it is a value; an empty VORLEX_BACKEND
  // counts as no choice.
  if (name) {
    std::cerr << "vorlex: unknown backend \"" << *name << "\" (VORLEX_BACKEND is wayland, sdl or headless)\n";
    return nullptr;
  }
  // Virtual time passes over both displays. A null from the Wayland maker falls through to SDL,
  // which is tried even when only WAYLAND_DISPLAY is set.
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && wayland[0] != 0 && !options.virtualTime) {
    if (auto shown = backend::makeWaylandBackend(backend::waylandOptionsFromEnvironment(options.aboutMode))) {
      return shown;
    }
  }
  if (displayReachable() && !options.virtualTime) {
    if (auto sdl = backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode))) {
      return sdl;
    }
    std::cerr << "vorlex: the display cannot be used; going on without one\n";
  }
  return headless(options);
}

} // namespace device
