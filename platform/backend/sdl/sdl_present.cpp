// The SDL backend's present: the screen to our window and, full screen on X,
// to the covers of the other monitors.

#include "platform/backend/sdl/sdl_backend_class.h"

namespace backend::sdl {

void SdlBackend::present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (gone_) return;
  // The window appears with the device's first frame, not before: a start
  // that only finds the running instance and ends must never map a window
  // (it would take the focus, and the running show would end).
  if (!options_.embedded() && !shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
    if (outputs_) rearrange(true);
  }
  view_->show(screen, changed);
  if (outputs_) outputs_->show(screen, changed);
}

void SdlBackend::rearrange(bool fit) {
  view_->arrange(outputs_->arrangeAgain(fit));
  showCoversWhole();
}

void SdlBackend::showCoversWhole() { outputs_->showWhole(view_->shownScreen()); }

} // namespace backend::sdl
