#pragma once
// The about window's handle and the page's closing step: what the about window
// sets up and the one shutdown path undoes, kept apart from both so neither
// needs the other.

#include "platform/wm/wm.h"

// The about window; none until made.
extern wm::Hwnd aboutWnd;

// Lowers the input panel of the about window.
void closeAboutPage();
