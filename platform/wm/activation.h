#pragma once
// Which top-level window is active (the foreground window) and which window
// has the keyboard focus; the window tree tells these about shows, hides and
// destruction.

#include "platform/wm/wm.h"

namespace wm::detail {

// Makes the top-level window the foreground window: WM_ACTIVATE (WA_INACTIVE)
// to the one it replaces, then WM_ACTIVATE (WA_ACTIVE) to it.
void activate(Hwnd topLevel);
// The window (and its children) stopped showing: the focus and the activation
// leave it.
void windowHidden(Hwnd h);
// Before WM_DESTROY goes out: a foreground window gets WM_ACTIVATE
// (WA_INACTIVE); the focus leaves the window and its children.
void windowDestroying(Hwnd h);
// After a top-level window has gone: the next visible one becomes active when
// none is.
void activateNextIfNone();

// Whether the host shows the device as active (false after the host window
// lost the focus, until it gets it back).
bool hostActive();
void setHostActive(bool active);

void resetActivation();

} // namespace wm::detail
