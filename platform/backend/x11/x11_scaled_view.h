#pragma once
// The device screen on an X window, scaled by the X server: the screen lives
// in a shared-memory pixmap of its own size, and the Render extension draws
// it nearest-neighbour at a whole-number scale into the window. Only the rows
// that changed are copied and drawn; the server reads the pixmap in place, so
// neither side copies the scaled picture. Used where the server has both
// extensions and the scale is whole; WindowView scales on our side
// otherwise.

#include "platform/backend/shared/host_geometry.h"

#include <cstdint>
#include <memory>
#include <span>

struct _XDisplay;

namespace backend::x11 {

class X11ScaledView {
public:
  // For X window `window` of `display`; nothing when the server lacks shared
  // pixmaps or Render.
  static std::unique_ptr<X11ScaledView> make(_XDisplay* display, unsigned long window);
  // Whether the server can scale a screen of `size` placed at `where`: a
  // whole scale (its sampling then picks the pixel hostToDevice does).
  static bool suits(Size size, Rect where);
  // The same for every one of `places`, of which there is at least one.
  static bool suits(Size size, std::span<const Rect> places);
  ~X11ScaledView();
  X11ScaledView(const X11ScaledView&) = delete;
  X11ScaledView& operator=(const X11ScaledView&) = delete;

  // Draws source rows [top, bottom) of `screen` (size.width x size.height
  // words) at each of `places` (each at its own scale) in a window of
  // `window` size, or all of the window (black around the pictures) when
  // `everything`. False when this view cannot draw that (a placement it
  // does not suit, a pixmap that cannot be made): the caller draws it instead.
  bool draw(const std::uint32_t* screen, Size size, Size window, std::span<const Rect> places, std::int32_t top,
            std::int32_t bottom, bool everything);
  // The screen as the pixmap holds it (size.width x size.height words of the
  // last draw), or nothing before the first. Drawing from it again is allowed.
  const std::uint32_t* pixels() const;

private:
  struct State;
  explicit X11ScaledView(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

} // namespace backend::x11
