/*
 * Lets SDL draw into a window of another client, which may vanish at any moment. One process-wide
 * X error handler swallows errors about the single window id in tolerated, where 0 means none, and
 * passes the rest to the handler it displaced.
 */
#include "platform/backend/sdl/x11_embed.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace backend::sdl::x11 {
namespace {

std::atomic<XID> tolerated{0};
XErrorHandler previousHandler = nullptr;
thread_local bool handling = false;

// The per-thread flag ends the loop that would arise if the previous handler called back into this
// one.
int tolerantHandler(Display* display, XErrorEvent* error) {
  const XID window = tolerated.load();
  if ((window != 0 && error->resourceid == window) || handling) return 0;
  handling = true;
  const int result = previousHandler ? previousHandler(display, error) : 0;
  handling = false;
  return result;
}

// SDL sets a handler of its own while its video runs and puts the one before
// back when it stops, taking ours away: ours goes on top again each time.
void installHandler() {
  const XErrorHandler current = XSetErrorHandler(tolerantHandler);
  // Recording our own handler as the previous one would make it forward errors to itself.
  if (current != tolerantHandler) previousHandler = current;
}

} // namespace

std::optional<std::uint64_t> defaultRootWindow() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const std::uint64_t root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

bool windowExists(std::uint64_t xid) {
  if (xid == 0) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // Xlib's default handler ends the program on an error, and asking about a missing window raises
  // one.
  installHandler();
  const XID before = tolerated.exchange(static_cast<XID>(xid));
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display, static_cast<Window>(xid), &attributes) != 0;
  // Closing the connection flushes out remaining errors, so the old tolerated id returns only
  // afterwards.
  XCloseDisplay(display);
  tolerated.store(before);
  return exists;
}

void tolerateErrorsAbout(std::uint64_t xid) {
  installHandler();
  tolerated.store(static_cast<XID>(xid));
}

bool followForeignWindow(SDL_Window* window, std::uint64_t xid) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes{};
  long mask = 0;
  // XSelectInput replaces this client's whole mask, so the events already selected are added back
  // in.
  if (XGetWindowAttributes(display, static_cast<Window>(xid), &attributes)) mask = attributes.your_event_mask;
  XSelectInput(display, static_cast<Window>(xid), mask | ExposureMask | StructureNotifyMask);
  XFlush(display);
  return true;
}

void forgetForeignWindow() { tolerated.store(0); }

bool isDestruction(const SDL_SysWMmsg& message, std::uint64_t xid) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  return event.type == DestroyNotify && event.xdestroywindow.window == static_cast<Window>(xid);
}

} // namespace backend::sdl::x11
