#include "app/about_mode.h"

#include "app/about_window.h"
#include "app/run_state.h"
#include "app/message_tables.h"
#include "app/static_objects.h"
#include "platform/shell/shell.h"

wm::Hwnd startAboutMode() {
  mainWindow.registerClass(kMainClassName, mainWndProc);
  // The menu bar is made by the creation handler, as runMode is already 1.
  mainWnd = mainWindow.create(kMainTitle, wm::CW_USEDEFAULT, wm::CW_USEDEFAULT, wm::CW_USEDEFAULT,
                              wm::CW_USEDEFAULT, wm::Hwnd{}, 0, wm::WS_VISIBLE);
  if (!mainWnd) {
    // Without a main window the about window would be left without a parent.
    return wm::Hwnd{};
  }

  shell::initDialog(mainWnd, 1);
  shell::setInputPanelPreference(mainWnd, shell::kInputPanelDown);
  shell::fullScreenDone();

  wm::showWindow(mainWnd, wm::SW_SHOWNORMAL);
  wm::updateWindow(mainWnd);

  openAboutWindow(mainWnd);
  return mainWnd;
}
