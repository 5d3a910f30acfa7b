#pragma once
// The displays a run may use, as the program's environment names them. The
// programs' startup reads them once and hands them to the backend it makes;
// no backend reads the environment for them itself.

#include <string>

namespace backend {

struct Displays {
  std::string x11;             // DISPLAY; empty when unset
  std::string wayland;         // WAYLAND_DISPLAY; empty when unset
  std::string runtimeDir;      // XDG_RUNTIME_DIR, where a Wayland socket of a relative name lies
  bool sdlDriverNamed = false; // SDL_VIDEODRIVER is set: the user chose SDL's driver
};

} // namespace backend
