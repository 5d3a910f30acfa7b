#pragma once
// The X11 backend: the device screen in a window of our own on an X display
// (full screen over every monitor of every screen in saver mode, or a
// window), or inside a window a screensaver host gives us, or on the root
// window. The server scales the screen; mouse buttons are the stylus, keys
// are keys, the window losing the focus is the device window losing
// activation. This header includes nothing of X.

#include "platform/backend/backend.h"
#include "platform/backend/shared/window_options.h"

#include <memory>
#include <string>

namespace backend {

using X11Options = WindowOptions;

// Opens the display `options.displays.x11` and makes the window (shown with
// the first present). Nothing, with the reason reported as every factory
// does (shared/failure.h), when the display cannot be used or the window
// cannot be made or used.
// Create, wait on and destroy the backend on one thread; only inject() may be
// called from others. One at a time.
std::unique_ptr<Backend> makeX11Backend(const X11Options& options, std::string* failure = nullptr);

} // namespace backend
