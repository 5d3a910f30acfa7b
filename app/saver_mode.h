#pragma once
// Saver mode: a picture of the screen as it was, then the full-screen main
// window with the canvas that plays the show.

#include "platform/wm/wm.h"

// Takes the screen snapshot, makes the main window over the whole screen, takes
// the display and opens the canvas. The main window, or none.
wm::Hwnd startSaverMode();

// Copies the top-left 240x320 pixels of the screen into screenSnapshot,
// replacing a snapshot taken before. screenSnapshot stays none when the bitmap
// cannot be made.
void takeScreenSnapshot();
