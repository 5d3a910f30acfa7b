#pragma once
// Which pixels a line covers. Kept apart from any surface so it can be checked
// on its own.

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstdint>

namespace gdi::detail {

// Calls plot(x, y) for each pixel of the line from (x0, y0) towards (x1, y1)
// that lies inside clip, the end point excluded. One pixel per step along the
// longer axis; the other coordinate is the nearest one to the true line, halves
// rounded away from the start. Only the steps whose major coordinate lies inside
// clip are visited, so lines far longer than the clip cost no more than it.
template <class Plot>
void forEachLinePixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Rect& clip,
                      Plot plot) {
  const bool xMajor = (x1 > x0 ? x1 - x0 : x0 - x1) >= (y1 > y0 ? y1 - y0 : y0 - y1);
  // Work in (major, minor) coordinates.
  const std::int64_t a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
  const std::int64_t b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;
  const std::int64_t aLow = xMajor ? clip.left : clip.top, aHigh = xMajor ? clip.right : clip.bottom;
  const std::int64_t bLow = xMajor ? clip.top : clip.left, bHigh = xMajor ? clip.bottom : clip.right;
  const std::int64_t n = a1 > a0 ? a1 - a0 : a0 - a1; // steps; the end point is step n
  if (n == 0) return;
  const std::int64_t aStep = a1 > a0 ? 1 : -1;
  const std::int64_t bStep = b1 > b0 ? 1 : -1;
  const std::int64_t db = b1 > b0 ? b1 - b0 : b0 - b1; // db <= n

  // Steps t in [first, last) keep the major coordinate a0 + aStep * t inside the clip.
  std::int64_t first = 0, last = n;
  if (aStep > 0) {
    first = std::max(first, aLow - a0);
    last = std::min(last, aHigh - a0);
  } else {
    first = std::max(first, a0 - aHigh + 1);
    last = std::min(last, a0 - aLow + 1);
  }
  if (first >= last) return;

  // Minor offset at step t: floor((2 * t * db + n) / (2 * n)), kept as quotient
  // and remainder. n and db are below 2^34, so the start needs 128 bits.
  __extension__ using Wide = __int128;
  const Wide start = Wide{2} * first * db + n;
  std::int64_t q = static_cast<std::int64_t>(start / (2 * n));
  std::int64_t r = static_cast<std::int64_t>(start % (2 * n));
  for (std::int64_t t = first; t < last; ++t) {
    const std::int64_t a = a0 + aStep * t;
    const std::int64_t b = b0 + bStep * q;
    if (b >= bLow && b < bHigh) {
      if (xMajor) {
        plot(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b));
      } else {
        plot(static_cast<std::int32_t>(b), static_cast<std::int32_t>(a));
      }
    }
    r += 2 * db;
    if (r >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
  }
}

} // namespace gdi::detail
