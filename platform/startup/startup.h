#pragma once
// Assembling the device: the screen, the home page, the backend, the shell's
// message box. Programs call this before they hand control to the system.

#include "platform/backend/backend.h"

#include <memory>
#include <optional>
#include <string>

namespace startup {

struct Options {
  // The backend by name ("wayland", "sdl" or "headless"); without it
  // VORLEX_BACKEND's, and when that is unset or empty, the first of the
  // backend table that can run here: wayland where WAYLAND_DISPLAY is set, sdl
  // where DISPLAY is, else headless. Read here and nowhere else.
  std::optional<std::string> backend;
  bool aboutMode = false;   // a window instead of full screen on a display
  bool virtualTime = false; // headless only: the clock jumps to the next deadline
};

// The backend for these options, or nothing (with a message on standard error)
// for an unknown name or a display that cannot be opened.
std::unique_ptr<backend::Backend> chooseBackend(const Options& options);

// The device running on a host: while it lives, the window layer waits on the
// host and presents to it. It detaches the host when it goes, so nothing (the
// instance's socket thread included) reaches a host that is being destroyed:
// keep it in a variable declared after the host.
class [[nodiscard]] Session {
public:
  explicit Session(backend::Backend& host);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// Makes the screen, draws the home page, and attaches `host` to the window
// layer, with the shell's message box, for as long as the session lives.
Session start(backend::Backend& host);

} // namespace startup
