/*
 * Starts the saver: it copies the screen, makes the main window, takes the display and opens the
 * canvas. The copy must come first, or it would show the program's own window.
 */
#include "app/saver_mode.h"

#include "app/canvas.h"
#include "app/run_state.h"
#include "app/message_tables.h"
#include "app/static_objects.h"
#include "common/system_facts.h"
#include "platform/gapi/gapi.h"
#include "platform/gdi/gdi.h"
#include "show/state/show_state.h"

void takeScreenSnapshot() {
  const gdi::Dc screen = gdi::getScreenDc();
  // Frees the earlier bitmap before its handle is overwritten; otherwise it would leak.
  if (screenSnapshot) {
    gdi::deleteObject(screenSnapshot);
  }
  screenSnapshot = gdi::createCompatibleBitmap(screen, kSurfaceWidth, kSurfaceHeight);

  const gdi::Dc memory = gdi::createCompatibleDc(screen);
  const gdi::Object previous = gdi::selectObject(memory, screenSnapshot);
  gdi::bitBlt(memory, 0, 0, kSurfaceWidth, kSurfaceHeight, screen, 0, 0, gdi::kSrcCopy);
  // The snapshot is selected out so that it outlives the memory context and can be selected
  // elsewhere.
  gdi::selectObject(memory, previous);
  gdi::deleteDc(memory);
  gdi::releaseDc(screen);
}

wm::Hwnd startSaverMode() {
  mainWindow.registerClass(kMainClassName, mainWndProc);
  // Before any window of ours is shown.
  takeScreenSnapshot();

  mainWnd = mainWindow.create(kMainTitle, 0, 0, wm::getSystemMetrics(wm::SM_CXSCREEN),
                              wm::getSystemMetrics(wm::SM_CYSCREEN), wm::Hwnd{}, 0, wm::WS_VISIBLE);
  if (!mainWnd) {
    // Without a main window the canvas would be left without a parent.
    return wm::Hwnd{};
  }

  // The display call needs the main window's handle, so it follows the check above.
  GXOpenDisplay(mainWnd, GX_FULLSCREEN);
  openCanvas(mainWnd);

  wm::showWindow(mainWnd, wm::SW_SHOWNORMAL);
  wm::updateWindow(mainWnd);
  return mainWnd;
}
