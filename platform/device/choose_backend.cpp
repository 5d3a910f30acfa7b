#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/device/device.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace device {

namespace {

bool displayReachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

// One backend the device can run on.
struct BackendEntry {
  std::string_view name;
  // Whether the backend is worth trying when none is named.
  bool (*usable)(const Options& options);
  // Makes it; nothing (with a message on standard error) when it cannot be made.
  std::unique_ptr<backend::Backend> (*make)(const Options& options);
};

// The backends in the order they are considered when none is named; the last
// is always usable.
constexpr std::array kBackends{
    BackendEntry{
        "sdl",
        [](const Options& options) { return displayReachable() && !options.virtualTime; },
        [](const Options& options) {
          return backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode));
        },
    },
    BackendEntry{
        "headless",
        [](const Options&) { return true; },
        [](const Options& options) {
          // Nothing in a program reads the backend's copy of the frames.
          return backend::makeHeadlessBackend(
              {.virtualTime = options.virtualTime, .keepFrames = false});
        },
    },
};

// The backend asked for: the options' own, else VORLEX_BACKEND; empty is none.
std::string requestedName(const Options& options) {
  if (options.backend) return *options.backend;
  const char* chosen = std::getenv("VORLEX_BACKEND");
  return chosen != nullptr ? chosen : "";
}

std::string knownNames() {
  std::string names;
  for (std::size_t i = 0; i < kBackends.size(); ++i) {
    if (i > 0) names += i + 1 == kBackends.size() ? " or " : ", ";
    names += kBackends[i].name;
  }
  return names;
}

} // namespace

std::unique_ptr<backend::Backend> chooseBackend(const Options& options) {
  const std::string name = requestedName(options);
  if (!name.empty()) {
    for (const BackendEntry& entry : kBackends) {
      if (entry.name == name) return entry.make(options);
    }
    std::cerr << "vorlex: unknown backend \"" << name << "\" (VORLEX_BACKEND is " << knownNames()
              << ")\n";
    return nullptr;
  }
  // The first backend usable here is the one: a display that is set but
  // cannot be used has been named with the reason, since a show nobody sees
  // would run on without end.
  for (const BackendEntry& entry : kBackends) {
    if (entry.usable(options)) return entry.make(options);
  }
  return nullptr;
}

} // namespace device
