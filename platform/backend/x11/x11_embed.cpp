#include "platform/backend/x11/x11_embed.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/Xrender.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace backend::x11 {
namespace {

std::atomic<XID> tolerated{0};
std::atomic<int> badPicture{-1}; // Render's error for a picture that is gone, once known
XErrorHandler previousHandler = nullptr;
thread_local bool handling = false;

// The errors of a request about a window that has gone, or about something
// that lived in it: the server names the window, a subwindow, a drawable or
// whatever else the request was about, so the id alone does not tell.
// A graphics context made for a window that had already gone never came to
// be, and freeing it fails too.
bool causedByAGoneWindow(const XErrorEvent& error) {
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code == BadMatch ||
         (error.error_code == BadGC && error.request_code == X_FreeGC) || error.error_code == badPicture.load();
}

// The focus given to a window that went out of view on the way there is not
// given, which is no fault of the run's.
bool refusedFocus(const XErrorEvent& error) { return error.request_code == X_SetInputFocus; }

int tolerantHandler(Display* display, XErrorEvent* error) {
  const XID window = tolerated.load();
  if ((window != 0 && (error->resourceid == window || causedByAGoneWindow(*error))) || refusedFocus(*error) ||
      handling)
    return 0;
  handling = true;
  const int result = previousHandler ? previousHandler(display, error) : 0;
  handling = false;
  return result;
}

// SDL sets a handler of its own while its video runs and puts the one before
// back when it stops, taking ours away: ours goes on top again each time.
void installHandler() {
  const XErrorHandler current = XSetErrorHandler(tolerantHandler);
  if (current != tolerantHandler) previousHandler = current;
}

} // namespace

std::optional<std::uint64_t> defaultRootWindow(const std::string& name) {
  Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display) return std::nullopt;
  const std::uint64_t root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

std::string unusableWindow(const std::string& name, std::uint64_t xid) {
  if (xid == 0) return "there is no window 0 on the display";
  Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display) return "the display cannot be opened";
  installHandler();
  const XID before = tolerated.exchange(static_cast<XID>(xid));
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display, static_cast<Window>(xid), &attributes) != 0;
  XCloseDisplay(display);
  tolerated.store(before);
  char id[32];
  std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(xid));
  if (!exists) return std::string("there is no window ") + id + " on the display";
  if (attributes.c_class == InputOnly)
    return std::string("window ") + id + " takes input only and cannot be drawn into";
  return {};
}

void tolerateErrorsAbout(std::uint64_t xid) {
  installHandler();
  tolerated.store(static_cast<XID>(xid));
}

void tolerateGonePictures(Display* display) {
  int events = 0;
  int errors = 0;
  if (XRenderQueryExtension(display, &events, &errors)) badPicture.store(errors + BadPicture);
}

void followForeignWindow(Display* display, std::uint64_t xid) {
  XWindowAttributes attributes{};
  long mask = 0;
  if (XGetWindowAttributes(display, static_cast<Window>(xid), &attributes)) mask = attributes.your_event_mask;
  XSelectInput(display, static_cast<Window>(xid), mask | ExposureMask | StructureNotifyMask);
  XFlush(display);
}

void settle(Display* display) {
  installHandler();
  XSync(display, False);
}

void forgetForeignWindow() { tolerated.store(0); }

std::optional<Size> newSize(const XEvent& event, std::uint64_t xid) {
  if (event.type != ConfigureNotify || event.xconfigure.window != static_cast<Window>(xid)) return std::nullopt;
  return Size{event.xconfigure.width, event.xconfigure.height};
}

bool isDestruction(const XEvent& event, std::uint64_t xid) {
  return event.type == DestroyNotify && event.xdestroywindow.window == static_cast<Window>(xid);
}

} // namespace backend::x11
