#pragma once
// The device screen as a view shows it, where a holder may keep it instead
// of the view (the X server's pixmap, while the server draws), and the order
// of drawing that keeps the two straight: rows go to the holder first, which
// takes them from the screen it is given; where it does not draw, they go
// into our own copy, made whole again from the holder when it had been
// keeping the screen, and are drawn on our side.
//
// The view is handed in as `view`, with the three ways it draws (it may
// keep them private and befriend this class):
//   bool drawnByHolder(bool everything, RowSpan rows, const std::uint32_t* pixels)
//     the holder drew `rows` of `pixels` (all of the window when
//     `everything`) and keeps them; false when it cannot
//   const std::uint32_t* heldPixels() const
//     the screen as the holder keeps it
//   void drawOnOurSide(bool everything, RowSpan rows)
//     draws `rows` of copy() on our side, all of the window when `everything`

#include "platform/backend/shared/host_geometry.h"
#include "platform/gdi/wiring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace backend {

class ShownScreen {
public:
  // The size of the screen shown; {} before the first.
  Size size() const { return size_; }
  // Whether a screen has been shown.
  bool any() const { return size_.width > 0; }
  // A screen of a new size, of which we keep a copy of `pixels`.
  void keep(const std::uint32_t* pixels, Size size);
  // A screen of a new size that the holder keeps: no copy of ours.
  void leave(Size size);
  // Our copy, size() words; behind the holder while it keeps the screen.
  std::uint32_t* copy() { return copy_.data(); }
  // The screen as shown: our copy, or `held` while the holder keeps it.
  const std::uint32_t* pixels(const std::uint32_t* held) const { return behind_ ? held : copy_.data(); }

  // Shows the rows `changed` of `screen` (of size() words), which differ
  // from the screen shown before.
  template <class View>
  void showRows(View& view, const std::uint32_t* screen, gdi::device::RowSpan changed) {
    changed = {std::max(changed.top, 0), std::min(changed.bottom, size_.height)};
    if (changed.empty()) return;
    // The holder takes the rows itself: no copy of our own.
    if (view.drawnByHolder(false, changed, screen)) {
      behind_ = true;
      return;
    }
    const bool caughtUp = catchUp(view);
    const std::size_t from = static_cast<std::size_t>(changed.top) * static_cast<std::size_t>(size_.width);
    const std::size_t to = static_cast<std::size_t>(changed.bottom) * static_cast<std::size_t>(size_.width);
    std::copy(screen + from, screen + to, copy_.begin() + static_cast<std::ptrdiff_t>(from));
    view.drawOnOurSide(caughtUp, caughtUp ? gdi::device::RowSpan{0, size_.height} : changed);
  }

  // Draws the rows `rows` of the screen as shown again, all of the window
  // when `everything`.
  template <class View>
  void draw(View& view, bool everything, gdi::device::RowSpan rows) {
    if (view.drawnByHolder(everything, rows, pixels(view.heldPixels()))) return;
    if (catchUp(view)) {
      everything = true;
      rows = {0, size_.height};
    }
    view.drawOnOurSide(everything, rows);
  }

private:
  // Our copy made whole again from the holder once it no longer draws: true
  // when it was behind (the window then needs all of it).
  template <class View>
  bool catchUp(const View& view) {
    if (!behind_) return false;
    behind_ = false;
    const std::uint32_t* from = view.heldPixels();
    if (from) copy_.assign(from, from + words());
    return true;
  }
  std::size_t words() const {
    return static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height);
  }

  Size size_;
  std::vector<std::uint32_t> copy_;
  bool behind_ = false; // the holder keeps the screen, and copy_ is behind it
};

} // namespace backend
