/*
 * Puts a window of its own, a cover, over each monitor area that the program's window does not
 * show, and draws the device screen into it. arrange() compares the monitors of all X screens with
 * the covers that stand and makes or removes the difference; show() then draws, so a new cover
 * stays black until the next show(). take() sorts X events into happenings, on which the backend
 * arranges or draws again. The display is borrowed: it is not closed here and must outlive the
 * object, whose destructor still uses it.
 */
#include "platform/backend/x11/x11_outputs.h"

#include "platform/backend/x11/x11_scaled_view.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace backend::x11 {
namespace {

// Gives devicePoint() a usable size even when no screen with positive sides has been recorded by
// show().
Size deviceOf(Size shown) {
  if (shown.width > 0 && shown.height > 0) return shown;
  return {gdi::device::kDefaultScreenWidth, gdi::device::kDefaultScreenHeight};
}

} // namespace

struct X11Outputs::State {
  Display* display = nullptr;
  Window window = 0;          // the program's own
  int randrEvents = -1;       // RandR's first event code; -1 without RandR
  bool randrMonitors = false; // the server lists monitors (RandR 1.5)
  Cursor blank = 0;
  Size screenSize; // of the device screen shown last

  // The window is released only through State::takeAway(), not by a destructor, so a Cover dropped
  // without that call would leave its window on the screen.
  struct Cover {
    Monitor monitor;
    Window window = 0;
    std::unique_ptr<X11ScaledView> picture;
    bool fresh = true; // needs all of the screen
  };
  std::vector<Cover> covers;

  Window root(int screen) const { return RootWindow(display, screen); }

  std::optional<int> screenOfRoot(Window candidate) const {
    for (int s = 0; s < ScreenCount(display); ++s) {
      if (root(s) == candidate) return s;
    }
    return std::nullopt;
  }

  // The pointer leads into `covers` and is good only until arrange() replaces that vector.
  Cover* coverOf(Window candidate) {
    for (Cover& cover : covers) {
      if (cover.window == candidate) return &cover;
    }
    return nullptr;
  }

  // Where a host point of a cover falls on the device screen.
  Point devicePoint(const Cover& cover, Point host) const {
    const Size device = deviceOf(screenSize);
    // The same placement that show() draws with, so a tap lands on the pixel seen under it. A host
    // point without a device pixel gives the default Point.
    const Rect where = placement({cover.monitor.area.width, cover.monitor.area.height}, device);
    return hostToNearestDevice(host, where, device).value_or(Point{});
  }

  void watchRoots() {
    for (int s = 0; s < ScreenCount(display); ++s) {
      XWindowAttributes attributes{};
      long mask = 0;
      // A selection replaces this connection's earlier one on the window, so the mask already held
      // is read and added to.
      if (XGetWindowAttributes(display, root(s), &attributes)) mask = attributes.your_event_mask;
      XSelectInput(display, root(s), mask | StructureNotifyMask);
      // SDL asks for output changes on the default root: asked again here,
      // since a selection replaces the one before.
      if (randrEvents >= 0)
        XRRSelectInput(display, root(s),
                       RRScreenChangeNotifyMask | RROutputChangeNotifyMask | RRCrtcChangeNotifyMask);
    }
  }

  // Made at first use and shared by all covers. The single 0 bit serves as shape and as mask, and
  // a mask of 0 paints nothing, so the pointer is invisible.
  Cursor blankCursor() {
    if (blank) return blank;
    static const char nothing[1] = {0};
    const Pixmap bits = XCreateBitmapFromData(display, root(DefaultScreen(display)), nothing, 1, 1);
    XColor black{};
    blank = XCreatePixmapCursor(display, bits, bits, &black, &black, 0, 0);
    XFreePixmap(display, bits);
    return blank;
  }

  Cover makeCover(const Monitor& monitor) {
    Cover cover;
    cover.monitor = monitor;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // over every window, placed by us alone
    attributes.background_pixel = BlackPixel(display, monitor.screen);
    attributes.event_mask = ButtonPressMask | PointerMotionMask | ExposureMask;
    attributes.cursor = blankCursor();
    const Rect& area = monitor.area;
    cover.window =
        XCreateWindow(display, root(monitor.screen), area.x, area.y, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask | CWCursor, &attributes);
    XStoreName(display, cover.window, "Vorlex (another monitor)");
    XMapRaised(display, cover.window);
    // May be null; show() then skips the cover, which stays a black window.
    cover.picture = X11ScaledView::make(display, cover.window);
    return cover;
  }

  void takeAway(Cover& cover) {
    // The picture draws into the window, so it goes first.
    cover.picture.reset();
    XDestroyWindow(display, cover.window);
  }
};

std::unique_ptr<X11Outputs> X11Outputs::make(Display* display, Window window) {
  auto state = std::make_unique<State>();
  state->display = display;
  state->window = window;
  int events = 0, errors = 0, major = 0, minor = 0;
  if (XRRQueryExtension(state->display, &events, &errors) && XRRQueryVersion(state->display, &major, &minor)) {
    state->randrEvents = events;
    // For example, 1.4 gives false, while 1.5 and 2.0 give true.
    state->randrMonitors = major > 1 || (major == 1 && minor >= 5);
  }
  // Comes after randrEvents is set, since that decides whether RandR's events are asked for.
  state->watchRoots();
  XFlush(state->display);
  return std::unique_ptr<X11Outputs>(new X11Outputs(std::move(state)));
}

X11Outputs::X11Outputs(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Outputs::~X11Outputs() {
  State& s = *state_;
  for (State::Cover& cover : s.covers) s.takeAway(cover);
  if (s.blank) XFreeCursor(s.display, s.blank);
  XFlush(s.display);
}

int X11Outputs::defaultScreen() const { return DefaultScreen(state_->display); }

std::vector<Monitor> X11Outputs::monitors() const {
  const State& s = *state_;
  std::vector<Monitor> all;
  for (int screen = 0; screen < ScreenCount(s.display); ++screen) {
    const std::size_t before = all.size();
    if (s.randrMonitors) {
      int count = 0;
      if (XRRMonitorInfo* listed = XRRGetMonitors(s.display, s.root(screen), True, &count)) {
        for (int i = 0; i < count; ++i)
          all.push_back({screen, {listed[i].x, listed[i].y, listed[i].width, listed[i].height}});
        XRRFreeMonitors(listed);
      }
    }
    // No RandR list, or an empty one: the whole root counts as one monitor. A screen whose root
    // cannot be queried adds none.
    if (all.size() == before) {
      // The root as it is now (the connection's own figures are those of
      // when it was made).
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(s.display, s.root(screen), &attributes))
        all.push_back({screen, {0, 0, attributes.width, attributes.height}});
    }
  }
  return all;
}

Rect X11Outputs::windowOnRoot() const {
  const State& s = *state_;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(s.display, s.window, &attributes)) return {};
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes give x and y relative to the parent, which may be a window manager's frame;
  // translating the window's own corner gives its place on the root.
  XTranslateCoordinates(s.display, s.window, attributes.root, 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

Rect X11Outputs::fitWindowToRoot() {
  State& s = *state_;
  XWindowAttributes root{};
  if (!XGetWindowAttributes(s.display, s.root(DefaultScreen(s.display)), &root)) return windowOnRoot();
  XMoveResizeWindow(s.display, s.window, 0, 0, static_cast<unsigned>(root.width),
                    static_cast<unsigned>(root.height));
  XFlush(s.display);
  // This is the place asked for, not one the server has confirmed; a later ConfigureNotify tells
  // where the window really lies.
  return {0, 0, root.width, root.height};
}

// Returns the parts that the window itself is to show. With covers on B and C and monitors A and B
// wanted, C is taken away, B is kept and A is made.
std::vector<Rect> X11Outputs::arrange(Rect window) {
  State& s = *state_;
  const int home = DefaultScreen(s.display);
  std::vector<Rect> homeMonitors;
  std::vector<Monitor> wanted; // the covers there should be
  for (const Monitor& monitor : monitors()) {
    if (monitor.screen == home) {
      homeMonitors.push_back(monitor.area);
    } else if (monitor.area.width > 0 && monitor.area.height > 0) {
      wanted.push_back(monitor);
    }
  }
  const Coverage coverage = shareCoverage(window, homeMonitors);
  for (const Rect& area : coverage.elsewhere) wanted.push_back({home, area});

  const auto same = [](const Monitor& a, const Monitor& b) { return a.screen == b.screen && a.area == b.area; };
  std::vector<State::Cover> kept;
  for (State::Cover& cover : s.covers) {
    const auto match =
        std::find_if(wanted.begin(), wanted.end(), [&](const Monitor& m) { return same(m, cover.monitor); });
    if (match == wanted.end()) {
      s.takeAway(cover);
    } else {
      // Each match leaves the list, so what remains after the loop is just the monitors that still
      // need a cover.
      wanted.erase(match);
      // A kept cover carries its picture and its fresh flag along, so an unchanged monitor is not
      // drawn whole again.
      kept.push_back(std::move(cover));
    }
  }
  for (const Monitor& monitor : wanted) kept.push_back(s.makeCover(monitor));
  s.covers = std::move(kept);
  XFlush(s.display);
  return coverage.inWindow;
}

std::vector<Rect> X11Outputs::arrangeAgain(bool fit) { return arrange(fit ? fitWindowToRoot() : windowOnRoot()); }

void X11Outputs::showWhole(const std::optional<gdi::device::Pixels32>& shown) {
  if (shown) show(*shown, {0, shown->height});
}

void X11Outputs::show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  State& s = *state_;
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return;
  const Size size{screen.width, screen.height};
  // A new device size changes the placement on every cover, so the changed rows alone would not
  // do.
  const bool newSize = size != s.screenSize;
  s.screenSize = size;
  for (State::Cover& cover : s.covers) {
    if (!cover.picture) continue;
    const bool everything = cover.fresh || newSize;
    if (!everything && changed.empty()) continue;
    const Size host{cover.monitor.area.width, cover.monitor.area.height};
    const Rect where = placement(host, size);
    // A monitor smaller than the device stays black: the server scales by
    // whole numbers only.
    if (cover.picture->draw(screen.pixels, size, host, {&where, 1}, changed.top, changed.bottom, everything))
      cover.fresh = false;
  }
}

X11Outputs::Happening X11Outputs::take(const XEvent& received) {
  State& s = *state_;
  Happening happening;
  // XRRUpdateConfiguration() takes a pointer to a non-const event, hence the copy. It brings
  // Xlib's own record of the screen size up to date.
  XEvent event = received;
  if (s.randrEvents >= 0 &&
      (event.type == s.randrEvents + RRScreenChangeNotify || event.type == s.randrEvents + RRNotify)) {
    XRRUpdateConfiguration(&event);
    happening.kind = Happening::Kind::rearranged;
    return happening;
  }
  switch (event.type) {
  case ConfigureNotify:
    // event equals window when the root reports its own change; a report about a child window has
    // them differ and is passed over.
    if (event.xconfigure.event == event.xconfigure.window && s.screenOfRoot(event.xconfigure.window))
      happening.kind = Happening::Kind::rearranged;
    break;
  case Expose:
    // Exposures come in runs that count down to 0: for 2, 1, 0 only the last one asks for a
    // redraw. Setting fresh makes the next show() draw everything, even with no changed rows.
    if (State::Cover* cover = s.coverOf(event.xexpose.window); cover && event.xexpose.count == 0) {
      cover->fresh = true;
      happening.kind = Happening::Kind::exposed;
    }
    break;
  case ButtonPress:
    if (State::Cover* cover = s.coverOf(event.xbutton.window)) {
      if (event.xbutton.button != Button1 && event.xbutton.button != Button3) break;
      happening.kind = Happening::Kind::tap;
      // Left is 1 and right is 2, the same numbers X11Backend::tap() gives for the program's own
      // window.
      happening.button = event.xbutton.button == Button1 ? 1 : 2;
      happening.device = s.devicePoint(*cover, {event.xbutton.x, event.xbutton.y});
    }
    break;
  case MotionNotify:
    if (State::Cover* cover = s.coverOf(event.xmotion.window)) {
      happening.kind = Happening::Kind::motion;
      happening.device = s.devicePoint(*cover, {event.xmotion.x, event.xmotion.y});
      happening.pointer = {cover->monitor.screen, {event.xmotion.x_root, event.xmotion.y_root}};
    }
    break;
  default: break;
  }
  return happening;
}

std::optional<PointerSpot> X11Outputs::pointer() const {
  const State& s = *state_;
  Window root = 0;
  Window child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int buttons = 0;
  // The result is not tested: it is False when the pointer is on another screen, yet root and the
  // root coordinates are still filled in. The screen is found from that root, and a root that
  // matches no screen gives none.
  XQueryPointer(s.display, s.root(DefaultScreen(s.display)), &root, &child, &rootX, &rootY, &x, &y, &buttons);
  const auto screen = s.screenOfRoot(root);
  if (!screen) return std::nullopt;
  return PointerSpot{*screen, {rootX, rootY}};
}

} // namespace backend::x11
