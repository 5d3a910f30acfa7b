#pragma once
// Every output of an X display covered by the show. The program's own window
// shows the device screen on each monitor it lies over; every other monitor,
// on any screen of the display, gets a plain window of ours over it (no
// window manager's, like a screen locker's), drawn through the same
// server-side scaling. Each monitor shows the device screen at its own
// largest whole scale, centred on black. The root windows are watched, so a
// change of a screen's size or monitors re-arranges it all.

#include "platform/backend/shared/host_geometry.h"
#include "platform/gdi/wiring.h"

struct _XDisplay;
union _XEvent;

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace backend::x11 {

// A monitor: the screen it belongs to and where it lies on that screen's root.
struct Monitor {
  int screen = 0;
  Rect area;
};

// Where the pointer is: its screen and its place on that screen's root.
struct PointerSpot {
  int screen = 0;
  Point onRoot;
};

class X11Outputs {
public:
  // Nothing when `window` is not an X window. Starts watching every screen's
  // root for changes of size and monitors; makes no window yet.
  static std::unique_ptr<X11Outputs> make(_XDisplay* display, unsigned long window);
  ~X11Outputs();
  X11Outputs(const X11Outputs&) = delete;
  X11Outputs& operator=(const X11Outputs&) = delete;

  // The display's monitors as they are now, screen by screen: RandR's list,
  // or the whole root where the server has none.
  std::vector<Monitor> monitors() const;

  // The program's window: where it is on the default screen's root, as X
  // last said (what SDL knows lags behind a resize it did not ask for).
  Rect windowOnRoot() const;

  // Makes the program's window cover the default screen's root, which a
  // window manager may overrule. Returns where it was asked to be.
  Rect fitWindowToRoot();

  // Shares the monitors between the program's window, at `window` on the
  // default screen's root, and covers of our own, made, moved or taken away
  // to match. Returns the window's share: the areas it shows the screen in,
  // in its own coordinates.
  std::vector<Rect> arrange(Rect window);
  // arrange() again for the window where it is now, or once it has been
  // made to cover the default screen when `fit`.
  std::vector<Rect> arrangeAgain(bool fit);

  // Shows the screen on every cover; a cover that is new or was exposed gets
  // all of it, the others the rows `changed`.
  void show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed);
  // Shows every cover the whole of `shown`, the screen as the program's
  // window shows it; nothing before its first.
  void showWhole(const std::optional<gdi::device::Pixels32>& shown);

  // What an X event of the display means for the show.
  struct Happening {
    enum class Kind {
      nothing,
      rearranged, // a screen changed size or monitors: arrange() again
      exposed,    // a cover needs drawing again: show() it the whole screen
      tap,        // a button went down on a cover, at `device`
      motion,     // the pointer moved over a cover, to `pointer` (nearest device pixel `device`)
    };
    Kind kind = Kind::nothing;
    Point device{};
    int button = 1;
    PointerSpot pointer{};
  };
  Happening take(const _XEvent& event);

  // Where the pointer is now; none when X cannot tell.
  std::optional<PointerSpot> pointer() const;

  // The number of the default screen.
  int defaultScreen() const;

private:
  struct State;
  explicit X11Outputs(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

} // namespace backend::x11
