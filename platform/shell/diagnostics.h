#pragma once
// What tests may look at and control in the shell: the input panel, the
// set-up calls, the fresh start.

#include "platform/wm/wm.h"

#include <cstdint>

namespace shell::device {

// Whether the input panel is raised (for tests and the screen).
bool inputPanelRaised();

// What the two set-up calls of a full-page window were last given.
struct SetupCalls {
  int initDialogCalls = 0;
  wm::Hwnd initDialogWindow;
  std::uint32_t initDialogFlags = 0;
  int fullScreenDoneCalls = 0;
};
SetupCalls setupCalls();

// Forgets the input-panel preference, the set-up calls and every menu bar, for
// a fresh start between tests (after wm::device::reset).
void reset();

} // namespace shell::device
