#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/shell/input_panel.h"
#include "platform/shell/menu_bar.h"
#include "platform/shell/shell.h"

namespace shell {
namespace {

// One input panel for the process; it starts lowered.
bool& panelRaised() {
  static bool raised = false;
  return raised;
}

} // namespace

// The preference is the process's, whichever of its windows states it (the
// window may already be gone, as when a page lowers the panel on its way out).
bool setInputPanelPreference(wm::Hwnd /*window*/, std::int32_t preference) {
  if (preference != kInputPanelUp && preference != kInputPanelDown) return false;
  const bool raised = preference == kInputPanelUp;
  if (panelRaised() != raised) {
    panelRaised() = raised;
    repaintMenuBars();
  }
  return true;
}

bool device::inputPanelRaised() { return panelRaised(); }

void resetInputPanel() { panelRaised() = false; }

} // namespace shell
