// The display library: the backend already shows the device screen full
// screen in saver mode, so taking the display only checks the window.

#include "platform/gapi/gapi.h"

std::int32_t GXOpenDisplay(wm::Hwnd window, std::uint32_t /*flags*/) { return wm::isWindow(window) ? 1 : 0; }
