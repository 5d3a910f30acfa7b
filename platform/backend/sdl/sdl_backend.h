#pragma once
// The SDL backend: the device screen in a host window (or inside an existing X
// window), host mouse buttons and keys as the device's input. This header
// includes no SDL; the library is only seen by the backend's own files.

#include "platform/backend/backend.h"
#include "platform/backend/shared/displays.h"
#include "platform/backend/x11/x11_display_loss.h"
#include "platform/gdi/wiring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend {

struct SdlOptions {
  // About mode: a window at twice the device's size when that fits, the host
  // cursor shown. Otherwise saver mode: full screen on the desktop (on X, on
  // every monitor of every screen), the host cursor hidden over it, and
  // pointer motion past a few pixels from where the pointer was at the start
  // a tap.
  bool aboutMode = false;
  // Saver mode in a window instead of full screen.
  bool windowed = false;
  // Draw into this existing X window instead of making one (a screensaver
  // host's window); its size is followed, and its destruction closes the run.
  std::optional<std::uint64_t> embedWindow;
  // Draw on the root window of the display's default screen, following its size.
  bool onRootWindow = false;
  // The device screen's size, for the first size of the window; present()
  // follows whatever size the screen really has.
  std::int32_t screenWidth = gdi::device::kDefaultScreenWidth;
  std::int32_t screenHeight = gdi::device::kDefaultScreenHeight;
  // false: the host's taps, keys and focus changes are dropped; close requests
  // and inject()ed events still arrive.
  bool deliverInput = true;
  // The displays the environment names, among which the video driver is chosen.
  Displays displays;
};

// Opens the display and makes the window. Nothing, with the reason reported
// as every factory does (shared/failure.h), when the display cannot be opened
// or the window cannot be made.
// Create, wait on and destroy the backend on one thread (the program's main
// thread); only inject() may be called from others. One at a time.
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string* failure = nullptr);

} // namespace backend
