#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/shell/input_panel.h"
#include "platform/shell/menu_bar.h"
#include "platform/shell/shell.h"

namespace shell {
namespace {

device::SetupCalls& calls() {
  static device::SetupCalls recorded;
  return recorded;
}

} // namespace

// The device's windows need no set-up of their own: the window layer already
// keeps the top bar and places full-page windows below it. The calls are only
// recorded.
bool initDialog(wm::Hwnd window, std::uint32_t flags) {
  ++calls().initDialogCalls;
  calls().initDialogWindow = window;
  calls().initDialogFlags = flags;
  return true;
}

bool fullScreenDone() {
  ++calls().fullScreenDoneCalls;
  return true;
}

device::SetupCalls device::setupCalls() { return calls(); }

void device::reset() {
  calls() = {};
  resetInputPanel();
  forgetMenuBars();
}

} // namespace shell
