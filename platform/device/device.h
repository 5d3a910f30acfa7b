#pragma once
// Assembling the device: the screen, the home page, the backend, the shell's
// message box. Programs call this before they hand control to the system.

#include "platform/backend/backend.h"

#include <memory>
#include <optional>
#include <string>

namespace device {

struct Options {
  // VORLEX_BACKEND ("sdl" or "headless"); without it sdl when a display is
  // reachable, else headless.
  std::optional<std::string> backend;
  bool aboutMode = false;      // a window instead of full screen on a display
  bool virtualTime = false;    // headless only: the clock jumps to the next deadline
};

// The backend for these options, or nothing (with a message on standard error)
// for an unknown name or a display that cannot be opened.
std::unique_ptr<backend::Backend> chooseBackend(const Options& options);

// Makes the screen, draws the home page, and attaches `host` to the window
// layer, with the shell's message box. `host` must outlive the run.
void start(backend::Backend& host);

} // namespace device
