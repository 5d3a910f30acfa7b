#pragma once
// What a program asks of a backend that shows the device in a host window of
// its own or in one it is given (the X11 and SDL backends).

#include "platform/backend/shared/displays.h"
#include "platform/gdi/wiring.h"

#include <cstdint>
#include <optional>

namespace backend {

struct WindowOptions {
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
  // The displays the environment names.
  Displays displays;

  // Drawing into a window that someone else made, or on the root window.
  bool embedded() const { return embedWindow.has_value() || onRootWindow; }
  // Saver mode full screen, in a window of our own.
  bool fullScreen() const { return !embedded() && !aboutMode && !windowed; }
  // Saver mode in a window or on the screen of our own: the host's input is
  // ours, and motion of the pointer wakes the show.
  bool wakesOnMotion() const { return deliverInput && !aboutMode && !embedded(); }
};

} // namespace backend
