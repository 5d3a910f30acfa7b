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
// seconds, of another size. Kept in the heap for reuse, such blocks leave it
// as large as the largest pair ever held at once, and larger as it
// fragments over a pass; mapped each on its own, they go back to the system
// when freed, and a run holds no more than its pictures of the moment
// (half a megabyte less at its peak over a pass). The pages faulted in again
// cost under a millisecond a megabyte, once a picture.
// The threads beside the main one (the signal watcher, the instance's
// socket) allocate little: one arena serves them all.
void sizeMemoryToWhatIsHeld() {
#if defined(__GLIBC__)
  static const bool set = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    // A frame's own scratch comes and goes at the top of the heap: given
    // back each time, it would be faulted in again each frame.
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
