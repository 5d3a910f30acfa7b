#include "platform/startup/startup.h"
#include "platform/gdi/wiring.h"
#include "platform/shell/wiring.h"
#include "platform/wm/wiring.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace startup {

namespace {

// The show frees a picture of up to 1.3 MB and makes the next one every few
// seconds. Left to itself the C library hands such blocks back to the system
// and faults fresh pages in for the next picture, a third of the time a wide
// picture takes to load. The device keeps them for reuse instead.
void keepFreedPictureMemory() {
#if defined(__GLIBC__)
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    return true;
  }();
  (void)kept;
#endif
}

} // namespace

Session::Session(backend::Backend& host) {
  keepFreedPictureMemory();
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

Session start(backend::Backend& host) { return Session(host); }

} // namespace startup
