// The SDL backend's present: the screen to our window and, full screen on X,
// to the covers of the other monitors.

#include "platform/backend/sdl/sdl_backend_class.h"

namespace backend::sdl {

void SdlBackend::present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (gone_) return;
  // The window appears with the device's first frame, not before: a start
  // that only finds the running instance and ends must never map a window
  // (it would take the focus, and the running show would end).
  if (!embedded() && !shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
    if (outputs_) rearrange(true);
  }
  view_->show(screen, changed);
  if (outputs_) outputs_->show(screen, changed);
}

// Shares the display's monitors between our window and the covers, after
// making the window cover the default screen when `fit`; then draws them
// all again.
void SdlBackend::rearrange(bool fit) {
  const Rect window = fit ? outputs_->fitWindowToRoot() : outputs_->windowOnRoot();
  view_->arrange(outputs_->arrange(window));
  showCoversWhole();
}

void SdlBackend::showCoversWhole() {
  if (const auto shown = view_->shownScreen()) outputs_->show(*shown, {0, shown->height});
}

} // namespace backend::sdl
