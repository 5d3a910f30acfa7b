// The X11 backend's present: the screen to our window and, full screen, to
// the covers of the other monitors, without waiting for the server.

#include "platform/backend/x11/x11_backend_class.h"

namespace backend::x11 {

void X11Backend::present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (gone_) return;
  // The window appears with the device's first frame, not before: a start
  // that only finds the running instance and ends must never map a window
  // (it would take the focus, and the running show would end).
  if (!shown_) showWindow();
  view_->show(screen, changed);
  if (outputs_) outputs_->show(screen, changed);
  // The wait that follows sends it all.
  unflushed_ = true;
  if (changed.empty()) return;
  // The server may fall behind; once in a while the show waits for it, so
  // what it has yet to draw stays a few frames.
  if (++framesUnsynced_ >= kFramesBeforeSync) {
    framesUnsynced_ = 0;
    XSync(display_, False);
  }
}

void X11Backend::rearrange(bool fit) {
  view_->arrange(outputs_->arrangeAgain(fit));
  showCoversWhole();
}

void X11Backend::showCoversWhole() { outputs_->showWhole(view_->shownScreen()); }

} // namespace backend::x11
