#include "platform/backend/sdl/x11_embed.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace backend::sdl::x11 {
namespace {

std::atomic<XID> tolerated{0};
XErrorHandler previousHandler = nullptr;
bool handlerInstalled = false;

int tolerantHandler(Display* display, XErrorEvent* error) {
  const XID window = tolerated.load();
  if (window != 0 && error->resourceid == window) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

} // namespace

std::optional<std::uint64_t> defaultRootWindow() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  const std::uint64_t root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

bool followForeignWindow(SDL_Window* window, std::uint64_t xid) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  tolerated.store(static_cast<XID>(xid));
  if (!handlerInstalled) {
    previousHandler = XSetErrorHandler(tolerantHandler);
    handlerInstalled = true;
  }
  XWindowAttributes attributes{};
  long mask = 0;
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
