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
  // Nothing is presented yet: the host shows the device with its first frame,
  // so a start that only brings the running instance forward shows nothing.
}

Session::~Session() {
  wm::device::setMessageBoxHandler(nullptr);
  wm::device::attachBackend(nullptr);
}

Session start(backend::Backend& host) {
  return Session(host);
}

} // namespace device
