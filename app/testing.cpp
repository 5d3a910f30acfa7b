/*
 * Writes the start values straight into the shell's globals and replaces the window objects with
 * empty ones. Handles are forgotten, not destroyed, so the windows must already be gone.
 */
#include "app/testing.h"

#include "app/about_window.h"
#include "app/canvas.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "app/static_objects.h"
#include "show/state/show_state.h"

void resetApplicationForTesting() {
  runMode = kRunModeSaver;
  appInstance = 0;
  screenState = kScreenStateStart;
  mainWnd = wm::Hwnd{};
  canvasWnd = wm::Hwnd{};
  aboutWnd = wm::Hwnd{};
  menuBar = wm::Hwnd{};
  activationState = kActivationStart;
  wasDeactivated = 0;
  // The device's reset has already deleted the bitmap.
  screenSnapshot = gdi::Bitmap{};
  canvasWindow = cWindow{kCanvasWindowTag};
  aboutWindow = cWindow{kAboutWindowTag};
  mainWindow = cWindow{kMainWindowTag};
}
