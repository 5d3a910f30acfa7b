#pragma once
// Windows of the running instance in another process, found through its
// instance socket. Their handles answer showWindow and setForegroundWindow
// only, which ask that instance to bring the window forward.

#include "platform/wm/wm.h"

#include <string_view>

namespace wm::detail {

Hwnd findRemoteWindow(std::u16string_view className);
// Asks the other instance to bring the window forward; false when it did not.
bool forwardRemoteWindow(Hwnd h);
void resetRemoteWindows();

// The class names of this process's top-level windows, kept for the instance
// socket's thread. The window tree calls this after every change.
void publishTopLevelClasses();
bool hasTopLevelClass(std::u16string_view className);

} // namespace wm::detail
