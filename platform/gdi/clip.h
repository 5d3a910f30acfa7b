#pragma once
// Rectangle arithmetic for drawing: where an operation lands once it is clipped.
// Positions come in as 64-bit values so that a caller's coordinate plus a
// context's origin can never overflow; what comes out lies inside the given
// areas and fits 32 bits.

#include "platform/gdi/gdi.h"

#include <cstdint>
#include <optional>

namespace gdi::detail {

constexpr bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect intersect(const Rect& a, const Rect& b);

// The part of [left, right) x [top, bottom) inside area; empty (all zero) when none.
Rect clipRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const Rect& area);

// A copy of width x height pixels between two surfaces, in surface coordinates.
struct BlitRect {
  std::int32_t dx = 0, dy = 0; // top-left in the destination
  std::int32_t sx = 0, sy = 0; // top-left in the source
  std::int32_t width = 0, height = 0;
  friend constexpr bool operator==(const BlitRect&, const BlitRect&) = default;
};

// Clips a copy of width x height pixels from (sx, sy) to (dx, dy) so that it
// reads only inside srcArea and writes only inside dstArea, moving both corners
// together. None when nothing is left.
std::optional<BlitRect> clipBlit(const Rect& dstArea, std::int64_t dx, std::int64_t dy, const Rect& srcArea,
                                 std::int64_t sx, std::int64_t sy, std::int64_t width, std::int64_t height);

} // namespace gdi::detail
