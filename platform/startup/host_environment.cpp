/*
 * Gathers the environment variables that bear on the choice and setup of a backend into one plain
 * struct. An unset variable and an empty one come out the same.
 */
#include "platform/startup/host_environment.h"

#include "platform/backend/headless/headless_backend.h"

#include <cstdlib>

namespace startup {
namespace {

// The variable's value; empty when it is unset.
std::string valueOf(const char* variable) {
  const char* value = std::getenv(variable);
  // A std::string must not be built from a null pointer, which getenv returns for an unset
  // variable.
  return value != nullptr ? value : "";
}

} // namespace

HostEnvironment readHostEnvironment() {
  HostEnvironment environment;
  environment.backend = valueOf("VORLEX_BACKEND");
  // Only the exact text "1" counts; "true" or "01" leaves it false.
  environment.windowed = valueOf("VORLEX_WINDOWED") == "1";
  environment.displays.x11 = valueOf("DISPLAY");
  environment.displays.wayland = valueOf("WAYLAND_DISPLAY");
  environment.displays.runtimeDir = valueOf("XDG_RUNTIME_DIR");
  environment.displays.sdlDriverNamed = !valueOf("SDL_VIDEODRIVER").empty();
  environment.inputScript = valueOf(backend::headless::kInputScriptVariable);
  return environment;
}

} // namespace startup
