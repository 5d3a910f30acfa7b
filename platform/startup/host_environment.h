#pragma once
// What the environment says about the host a program runs on, read once, here
// and nowhere else; the backends get it in their plain option structs.

#include "platform/backend/shared/displays.h"

#include <string>

namespace startup {

struct HostEnvironment {
  std::string backend;        // VORLEX_BACKEND: a backend by name; empty for none
  bool windowed = false;      // VORLEX_WINDOWED=1: saver mode in a window
  backend::Displays displays; // DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SDL_VIDEODRIVER
  std::string inputScript;    // VORLEX_HEADLESS_INPUT: the headless backend's input script
};

HostEnvironment readHostEnvironment();

} // namespace startup
