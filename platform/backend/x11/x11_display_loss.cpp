#include "platform/backend/x11/x11_display_loss.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace backend::x11 {
namespace {

// Xlib ends the process itself when this returns: it never does.
[[noreturn]] int lostTheDisplay(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "%s: lost the display %s\n", program_invocation_short_name,
               name && *name ? name : "(unknown)");
  std::fflush(stderr);
  // The exit handlers remove the run's own files; nothing more is drawn.
  std::exit(kExitDisplayLost);
}

} // namespace

void endRunOnDisplayLoss(Display* display) {
  if (!display) return;
  XSetIOErrorHandler(lostTheDisplay);
}

} // namespace backend::x11
