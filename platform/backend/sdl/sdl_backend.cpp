// The SDL backend's life: what it lets go of at the end, and the factory.

#include "platform/backend/sdl/sdl_backend_class.h"

#include "platform/backend/shared/opened_backend.h"
#include "platform/backend/x11/x11_embed.h"

namespace backend {
namespace sdl {

SdlBackend::~SdlBackend() {
  outputs_.reset();
  view_.reset();
  if (window_) SDL_DestroyWindow(window_);
  // What the requests about a foreign window that has gone cause arrives
  // now, while those errors are still expected, not when the video's end
  // has put the strict handler back.
  if (wakeupWindow_) {
    if (const auto handles = x11HandlesOf(wakeupWindow_)) x11::settle(handles->display);
    SDL_DestroyWindow(wakeupWindow_);
  }
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (foreignId_ != 0) x11::forgetForeignWindow();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace sdl

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string* failure) {
  return openedBackend<sdl::SdlBackend>(options, failure);
}

} // namespace backend
