#pragma once
// About mode: the main window at the default place with the shell's menu bar,
// and the about window in it.

#include "platform/wm/wm.h"

// Makes the main window at the default place with the shell's menu bar and
// opens the about window in it. The main window, or none.
wm::Hwnd startAboutMode();
