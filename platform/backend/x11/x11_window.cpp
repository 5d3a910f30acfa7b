// The X11 backend's display and window: the display or why it cannot be
// used, our own window or a host's, showing it and bringing it forward.

#include "platform/backend/x11/x11_backend_class.h"

#include "platform/backend/x11/x11_display_loss.h"
#include "platform/backend/x11/x11_display_problem.h"
#include "platform/backend/x11/x11_embed.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace backend::x11 {
namespace {

constexpr long kOwnWindowEvents =
    ExposureMask | StructureNotifyMask | KeyPressMask | ButtonPressMask | FocusChangeMask;

} // namespace

bool X11Backend::open() {
  if (!openDisplay()) return false;
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) {
    report("cannot make the wake-up of the event wait");
    return false;
  }
  protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  if (!(options_.embedded() ? openForeignWindow() : openOwnWindow())) return false;
  if (options_.fullScreen()) outputs_ = X11Outputs::make(display_, window_);
  if (options_.wakesOnMotion()) restPointer();
  XFlush(display_);
  return true;
}

bool X11Backend::openDisplay() {
  const std::string& name = options_.displays.x11;
  if (name.empty()) {
    report("cannot use a display: none is set");
    return false;
  }
  if (const std::string problem = displayProblem(name); !problem.empty()) {
    report("cannot use the display \"" + name + "\": " + problem);
    return false;
  }
  display_ = XOpenDisplay(name.c_str());
  if (!display_) {
    report("cannot use the display \"" + name + "\": it cannot be opened");
    return false;
  }
  // One handler for the run, installed once: errors about a window someone
  // else made that has gone are expected, any other is reported as Xlib does.
  tolerateErrorsAbout(0);
  endRunOnDisplayLoss(display_);
  return true;
}

Size X11Backend::deviceSize() const {
  const Size device{std::max(1, options_.screenWidth), std::max(1, options_.screenHeight)};
  return view_ ? view_->screenSize(device) : device;
}

bool X11Backend::openOwnWindow() {
  const int screen = DefaultScreen(display_);
  const Window root = RootWindow(display_, screen);
  const Size rootSize{DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  const Size device = deviceSize();
  Rect place{0, 0, rootSize.width, rootSize.height};
  if (!options_.fullScreen()) {
    const std::int32_t scale = windowScale(rootSize, device, 2);
    place.width = device.width * scale;
    place.height = device.height * scale;
    place.x = std::max(0, (rootSize.width - place.width) / 2);
    place.y = std::max(0, (rootSize.height - place.height) / 2);
  }
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display_, screen);
  attributes.event_mask = kOwnWindowEvents | (options_.wakesOnMotion() ? PointerMotionMask : 0);
  unsigned long mask = CWBackPixel | CWEventMask;
  if (!options_.aboutMode) {
    static const char nothing[1] = {0};
    const Pixmap bits = XCreateBitmapFromData(display_, root, nothing, 1, 1);
    XColor black{};
    blank_ = XCreatePixmapCursor(display_, bits, bits, &black, &black, 0, 0);
    XFreePixmap(display_, bits);
    attributes.cursor = blank_;
    mask |= CWCursor;
  }
  window_ = XCreateWindow(display_, root, place.x, place.y, static_cast<unsigned>(place.width),
                          static_cast<unsigned>(place.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                          mask, &attributes);
  if (!window_) {
    report("cannot make the window");
    return false;
  }
  char title[] = "Vorlex";
  // The program's own name as both halves of the class, by which desktops
  // and tools find its windows.
  XClassHint classHint{program_invocation_short_name, program_invocation_short_name};
  XSizeHints size{};
  size.flags = PPosition | PSize;
  size.x = place.x;
  size.y = place.y;
  size.width = place.width;
  size.height = place.height;
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XTextProperty name{};
  char* titles[] = {title};
  XStringListToTextProperty(titles, 1, &name);
  XSetWMProperties(display_, window_, &name, &name, nullptr, 0, &size, &hints, &classHint);
  XFree(name.value);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title), 6);
  const long pid = getpid();
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XSetWMProtocols(display_, window_, &deleteWindow_, 1);
  if (options_.fullScreen()) {
    // Full screen is the window manager's to grant; made at the screen's
    // size and place, the window covers it even where nobody grants it.
    const Atom state = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&state), 1);
    // No frame: the Motif hints' decorations flag, with none of them.
    const long motif[5] = {2, 0, 0, 0, 0};
    const Atom hintsAtom = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display_, window_, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
  }
  view_ = std::make_unique<X11WindowView>(display_, window_, Size{place.width, place.height});
  return true;
}

bool X11Backend::openForeignWindow() {
  const Window xid =
      options_.embedWindow ? static_cast<Window>(*options_.embedWindow) : DefaultRootWindow(display_);
  if (const std::string problem = unusableWindow(options_.displays.x11, xid); !problem.empty()) {
    report(problem);
    return false;
  }
  tolerateErrorsAbout(xid);
  tolerateGonePictures(display_);
  window_ = xid;
  foreign_ = true;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window_, &attributes)) {
    report("cannot use the given window");
    return false;
  }
  // Our connection's own selection: the host's stays its own.
  XSelectInput(display_, window_, ExposureMask | StructureNotifyMask);
  view_ = std::make_unique<X11WindowView>(display_, window_, Size{attributes.width, attributes.height});
  return true;
}

void X11Backend::showWindow() {
  shown_ = true;
  if (options_.embedded()) return;
  XMapRaised(display_, window_);
  if (outputs_) rearrange(true);
}

void X11Backend::mapped() {
  viewable_ = true;
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  // As a screen locker does: keys go to the show whatever window they would
  // have gone to. Where another program holds the keyboard, the focus does.
  if (options_.fullScreen()) XGrabKeyboard(display_, window_, True, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void X11Backend::raise() {
  if (options_.embedded() || !window_) return;
  if (!shown_) {
    showWindow();
    return;
  }
  XMapRaised(display_, window_);
  // A window manager brings a window forward when asked through the root;
  // without one, raising and the focus are ours to do.
  XEvent activate{};
  activate.xclient.type = ClientMessage;
  activate.xclient.window = window_;
  activate.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  activate.xclient.format = 32;
  activate.xclient.data.l[0] = 1; // from an application
  activate.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &activate);
  if (viewable_) XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XFlush(display_);
}

} // namespace backend::x11
