/*
 * Handles creation and activation of the main window. Creation reads runMode and appInstance,
 * which must be set before the window is made. Activation changes move through three states, so
 * repeated messages of the same kind act once.
 */
#include "app/main_window.h"

#include "app/run_state.h"
#include "app/reset.h"
#include "app/shutdown.h"
#include "platform/shell/shell.h"

wm::Hwnd menuBar{};
std::int32_t activationState = kActivationStart;
std::int32_t wasDeactivated = 0;

void resetMainWindowGlobals() {
  menuBar = wm::Hwnd{};
  activationState = kActivationStart;
  wasDeactivated = 0;
}

std::int32_t mainOnCreate(wm::Hwnd window, std::uint32_t, wm::WParam, wm::LParam) {
  if (runMode != kRunModeAbout) {
    return 0;
  }
  shell::MenuBarInfo info{};
  info.size = sizeof(shell::MenuBarInfo);
  info.parent = window;
  info.flags = 0;
  info.toolBarId = kMenuBarResource;
  info.instance = appInstance;
  info.bitmapId = 0;
  info.bitmapCount = 0;
  info.menuBar = wm::Hwnd{};
  info.background = 0;
  shell::createMenuBar(&info);
  // The shell hands the new bar back through the same record.
  menuBar = info.menuBar;
  return 0;
}

std::int32_t mainOnActivate(wm::Hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  const bool losing = wm::loWord(wParam) == wm::WA_INACTIVE;
  // From state 0 a loss gives 2 and ends the run; a second loss is ignored. Activation then gives
  // 1 and repaints, and a later loss acts again. The first activation at start changes nothing, as
  // wasDeactivated is 0.
  if (losing && activationState != kActivationLost) {
    wasDeactivated = 1;
    activationState = kActivationLost;
    shutdownApp(mainWnd, message, wParam, lParam);
    return 0;
  }
  if (!losing && mainWnd && activationState != kActivationBack) {
    if (wasDeactivated == 1) {
      wasDeactivated = 0;
      activationState = kActivationBack;
      wm::invalidateRect(mainWnd, nullptr, true);
    }
  }
  return 0;
}
