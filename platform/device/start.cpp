#include "platform/device/device.h"
#include "platform/gdi/device.h"
#include "platform/shell/device.h"
#include "platform/wm/device.h"

namespace device {

Session::Session(backend::Backend& host) {
  gdi::device::initScreen();
  shell::device::drawHomePage();
  wm::device::attachBackend(&host);
  wm::device::setMessageBoxHandler(shell::device::showMessageBox);
  host.present(gdi::device::screen());
}

Session::~Session() {
  wm::device::setMessageBoxHandler(nullptr);
  wm::device::attachBackend(nullptr);
}

Session start(backend::Backend& host) {
  return Session(host);
}

} // namespace device
