#include "platform/device/device.h"
#include "platform/gdi/device.h"
#include "platform/shell/device.h"
#include "platform/wm/device.h"

namespace device {

void start(backend::Backend& host) {
  gdi::device::initScreen();
  shell::device::drawHomePage();
  wm::device::attachBackend(&host);
  wm::device::setMessageBoxHandler(shell::device::showMessageBox);
  host.present(gdi::device::screen());
}

} // namespace device
