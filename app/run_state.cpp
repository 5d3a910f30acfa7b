/*
 * Defines the run's shared globals; the reset repeats their initial values, so change both
 * together.
 */
#include "app/run_state.h"

#include "app/reset.h"

std::int32_t runMode = kRunModeSaver;
base::Instance appInstance = 0;
std::int32_t screenState = kScreenStateStart;
wm::Hwnd mainWnd{};

void resetRunStateGlobals() {
  runMode = kRunModeSaver;
  appInstance = 0;
  screenState = kScreenStateStart;
  mainWnd = wm::Hwnd{};
}
