#pragma once
// The device screen on one X window: scaled by the server (X11ScaledView)
// wherever the scale is whole, and on our side otherwise (a window smaller
// than the device, a server without shared pixmaps or Render), black around
// it. Only the rows of the screen that changed are sent, and nothing when
// none did. The window's size is what its events said last: the view asks
// the server nothing while it draws.

#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/shown_screen.h"
#include "platform/gdi/wiring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct _XDisplay;

namespace backend::x11 {

class X11ScaledView;

class X11WindowView {
public:
  // For X window `window` of `display`, of `size`.
  X11WindowView(_XDisplay* display, unsigned long window, Size size);
  ~X11WindowView();
  X11WindowView(const X11WindowView&) = delete;
  X11WindowView& operator=(const X11WindowView&) = delete;

  // Shows `screen`, of which the rows `changed` differ from the screen shown
  // before (a screen of a new size is shown whole).
  void show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed);
  // Draws the window again from what is shown: after an exposure.
  void redraw();
  // The window now has `size`; drawn again when it changed.
  void resize(Size size);
  // Where in the window the screen is shown: each of `areas` (window
  // coordinates) shows it at its own placement; none, the whole window.
  // Draws it all again.
  void arrange(std::vector<Rect> areas);
  // Where the screen is shown, one rectangle an area.
  std::vector<Rect> places() const;
  // The window's size as this view draws into it.
  Size windowSize() const { return window_; }
  // The areas given to arrange().
  const std::vector<Rect>& areas() const { return areas_; }
  // The screen as shown; none before the first.
  std::optional<gdi::device::Pixels32> shownScreen() const;
  // The size of the screen shown, or of the device before the first.
  Size screenSize(Size device) const { return shown_.any() ? shown_.size() : device; }

private:
  // How shown_ has the screen drawn: by the server (X11ScaledView) from its
  // pixmap where it can, else scaled on our side and put into the window.
  friend class backend::ShownScreen;
  bool drawnByHolder(bool everything, gdi::device::RowSpan rows, const std::uint32_t* pixels);
  const std::uint32_t* heldPixels() const;
  void drawOnOurSide(bool everything, gdi::device::RowSpan rows);

  _XDisplay* display_;
  unsigned long windowId_;
  Size window_;
  std::vector<Rect> areas_;
  // The screen as shown, except while the server draws: its pixmap holds it
  // then, and our copy is left behind.
  ShownScreen shown_;
  std::unique_ptr<X11ScaledView> server_;
  bool triedServer_ = false;
  Size serverWindow_;              // the window's size at the server's last drawing
  std::vector<Rect> serverPlaces_; // and where it drew the screen
  bool clientDrew_ = false;        // the last drawing was ours
  // Our side's scaled picture of one place, and the context that puts it.
  std::vector<std::uint32_t> scaled_;
  void* gc_ = nullptr;
};

} // namespace backend::x11
