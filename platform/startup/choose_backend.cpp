#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/wayland/wayland_backend.h"
#include "platform/startup/startup.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace startup {

namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != 0;
}

// One backend the device can run on.
struct BackendEntry {
  std::string_view name;
  // Whether the backend is the one to try here when none is named.
  bool (*usable)(const Options& options);
  // Makes it; nothing (with a message on standard error) when it cannot be made.
  std::unique_ptr<backend::Backend> (*make)(const Options& options);
};

// The backends in the order they are considered when none is named: the
// compositor of a Wayland session, then an X display, and only where no
// display is set (or in virtual time) the screen in memory.
constexpr std::array kBackends{
    BackendEntry{
        "wayland",
        [](const Options& options) { return isSet("WAYLAND_DISPLAY") && !options.virtualTime; },
        [](const Options& options) {
          return backend::makeWaylandBackend(backend::waylandOptionsFromEnvironment(options.aboutMode));
        },
    },
    BackendEntry{
        "sdl",
        [](const Options& options) { return isSet("DISPLAY") && !options.virtualTime; },
        [](const Options& options) {
          return backend::makeSdlBackend(backend::sdlOptionsFromEnvironment(options.aboutMode));
        },
    },
    BackendEntry{
        "headless",
        [](const Options& options) {
          return options.virtualTime || (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"));
        },
        [](const Options& options) {
          // Nothing in a program reads the backend's copy of the frames.
          return backend::makeHeadlessBackend(
              {.virtualTime = options.virtualTime, .keepFrames = false, .wakeOnMotion = !options.aboutMode});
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
    std::cerr << "vorlex: unknown backend \"" << name << "\" (VORLEX_BACKEND is " << knownNames() << ")\n";
    return nullptr;
  }
  // The backends usable here, in order. A display that is set but cannot be
  // used has been named with the reason, and the show does not go on without
  // it, since a show nobody sees would run on without end.
  for (const BackendEntry& entry : kBackends) {
    if (!entry.usable(options)) continue;
    if (auto made = entry.make(options)) return made;
  }
  return nullptr;
}

} // namespace startup
