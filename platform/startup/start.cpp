#include "platform/startup/startup.h"
#include "platform/gdi/wiring.h"
#include "platform/shell/wiring.h"
#include "platform/wm/wiring.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace startup {

namespace {

// The show frees a picture of up to 1.3 MB (its bitmap and the buffer its
// rows were collected in) and makes the next one every few seconds. Kept in
// the heap, the blocks are reused by the next picture; mapped each on its own,
// every wide picture faulted its 1.3 MB of fresh pages in again, which
// doubled the slowest frame of the show for a quarter of a megabyte less at
// the peak. A frame's own scratch comes and goes at the top of the heap:
// given back each time, it would be faulted in again each frame.
// The threads beside the main one (the signal watcher, the instance's
// socket) allocate little: one arena serves them all.
void sizeMemoryToWhatIsHeld() {
#if defined(__GLIBC__)
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_ARENA_MAX, 1);
    return true;
  }();
  (void)set;
#endif
}

} // namespace

Session::Session(backend::Backend& backend) {
  sizeMemoryToWhatIsHeld();
  gdi::device::initScreen();
  shell::device::drawHomePage();
  wm::device::attachBackend(&backend);
  wm::device::setMessageBoxHandler(shell::device::showMessageBox);
  // Nothing is presented yet: the backend shows the device with its first frame,
  // so a start that only brings the running instance forward shows nothing.
}

Session::~Session() {
  wm::device::setMessageBoxHandler(nullptr);
  wm::device::attachBackend(nullptr);
}

Session start(backend::Backend& backend) { return Session(backend); }

} // namespace startup
