/*
 * Keeps the about window's handle and lowers its input panel on closing.
 */
#include "app/about_page_close.h"

#include "app/reset.h"
#include "platform/shell/shell.h"

wm::Hwnd aboutWnd{};

void resetAboutWindowGlobals() { aboutWnd = wm::Hwnd{}; }

void closeAboutPage() { shell::setInputPanelPreference(aboutWnd, shell::kInputPanelDown); }
