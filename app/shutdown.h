#pragma once
// The one way the run ends.

#include "platform/wm/wm.h"

#include <cstdint>

// Closes the about page when it was opened, then posts the quit message with
// code 0. Its arguments are ignored, so it serves as the main window's
// WM_DESTROY handler and any caller may pass anything. Running it again posts
// another quit message, which changes nothing.
std::int32_t shutdownApp(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
