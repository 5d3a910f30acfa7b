// The X11 backend's life: what it lets go of at the end, and the factory.

#include "platform/backend/x11/x11_backend_class.h"

#include "platform/backend/shared/opened_backend.h"
#include "platform/backend/x11/x11_embed.h"

#include <unistd.h>

namespace backend {
namespace x11 {

X11Backend::~X11Backend() {
  outputs_.reset();
  view_.reset();
  if (display_) {
    if (window_ && !foreign_) XDestroyWindow(display_, window_);
    if (blank_) XFreeCursor(display_, blank_);
    // What the requests about a foreign window that has gone cause arrives
    // now, while those errors are still expected.
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  if (foreign_) forgetForeignWindow();
  if (wakeFd_ >= 0) close(wakeFd_);
}

} // namespace x11

std::unique_ptr<Backend> makeX11Backend(const X11Options& options, std::string* failure) {
  return openedBackend<x11::X11Backend>(options, failure);
}

} // namespace backend
