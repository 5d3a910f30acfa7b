// Test helper: exits 0 when the running instance of this user (the instance
// socket in $XDG_RUNTIME_DIR) has a main window, 1 when it has none or none
// runs. It asks the way a second start does, but claims nothing itself.

#include "app/entry.h"
#include "platform/instance/instance_names.h"
#include "platform/files/files.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"

int main() {
  const auto directory = files::userRuntimeDirectory();
  if (!directory) {
    return 1;
  }
  wm::device::setInstancePeer(*directory + "/" +
                              comdll::instance::socketFileName(comdll::instance::kDefaultScope));
  return wm::findWindow(kMainClassName, nullptr) ? 0 : 1;
}
