/*
 * Cuts rectangles and copies down to the areas they may touch, working in 64 bits and narrowing to
 * 32 only once the result is known to lie inside those areas. A rectangle keeps the larger near
 * edges and the smaller far edges. A copy is cut one axis at a time, x and then y, because a shift
 * of the destination corner must shift the source corner equally.
 */
#include "platform/gdi/clip.h"

#include <algorithm>

namespace gdi::detail {

Rect intersect(const Rect& a, const Rect& b) { return clipRect(a.left, a.top, a.right, a.bottom, b); }

Rect clipRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const Rect& area) {
  const std::int64_t l = std::max<std::int64_t>(left, area.left);
  const std::int64_t t = std::max<std::int64_t>(top, area.top);
  const std::int64_t r = std::min<std::int64_t>(right, area.right);
  const std::int64_t b = std::min<std::int64_t>(bottom, area.bottom);
  // Past this test l and t are at least area's near edges, and r and b at most its far ones, so
  // the casts lose nothing.
  if (r <= l || b <= t) return Rect{};
  return Rect{static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r),
              static_cast<std::int32_t>(b)};
}

namespace {

// One axis of clipBlit: moves start (and the source start with it) past the
// areas' near edges, then shortens the length to the far edges.
bool clipAxis(std::int64_t& d, std::int64_t& s, std::int64_t& length, std::int32_t dLow, std::int32_t dHigh,
              std::int32_t sLow, std::int32_t sHigh) {
  // The larger overhang wins. With d = -3, s = 2, length = 10, destination 0..5 and source 0..20,
  // skip is 3: d becomes 0, s becomes 5 and length is min(7, 5, 15) = 5.
  const std::int64_t skip = std::max<std::int64_t>({0, dLow - d, sLow - s});
  d += skip;
  s += skip;
  length = std::min<std::int64_t>({length - skip, dHigh - d, sHigh - s});
  return length > 0;
}

} // namespace

std::optional<BlitRect> clipBlit(const Rect& dstArea, std::int64_t dx, std::int64_t dy, const Rect& srcArea,
                                 std::int64_t sx, std::int64_t sy, std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || isEmpty(dstArea) || isEmpty(srcArea)) return std::nullopt;
  if (!clipAxis(dx, sx, width, dstArea.left, dstArea.right, srcArea.left, srcArea.right)) {
    return std::nullopt;
  }
  if (!clipAxis(dy, sy, height, dstArea.top, dstArea.bottom, srcArea.top, srcArea.bottom)) {
    return std::nullopt;
  }
  return BlitRect{static_cast<std::int32_t>(dx),    static_cast<std::int32_t>(dy),
                  static_cast<std::int32_t>(sx),    static_cast<std::int32_t>(sy),
                  static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

} // namespace gdi::detail
