// Painting a colour through an 8-bit coverage mask (glyphs of the text renderer).
#include "platform/gdi/clip.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/target.h"

#include <cstddef>

namespace gdi {

bool blendCoverage(Dc dc, std::int32_t x, std::int32_t y, const std::uint8_t* coverage, std::int32_t width,
                   std::int32_t height, std::int32_t stride, Colour colour) {
  const auto to = detail::writeTarget(dc);
  if (!to) return false;
  // An empty size succeeds before the mask is looked at, so a null mask is accepted with it.
  if (width <= 0 || height <= 0) return true;
  if (!coverage || stride < width) return false;
  const std::int64_t left = std::int64_t{x} + to->origin.x;
  const std::int64_t top = std::int64_t{y} + to->origin.y;
  const Rect area = detail::clipRect(left, top, left + width, top + height, to->area);
  if (detail::isEmpty(area)) return true;
  detail::prepareToRead(*to, area.top, area.bottom);
  // Mask columns cut off on the left are skipped: with left = -3 and an area starting at 0,
  // reading begins at column 3.
  const std::ptrdiff_t firstColumn = static_cast<std::ptrdiff_t>(area.left - left);
  for (std::int32_t row = area.top; row < area.bottom; ++row) {
    // Row offsets count from the unclipped top, so rows cut off above are skipped too: top = -2,
    // row = 0 and stride = 16 start 32 bytes in, plus firstColumn.
    const std::uint8_t* mask = coverage + static_cast<std::ptrdiff_t>(row - top) * stride + firstColumn;
    detail::blendPixels(to->surface, area.left, row, mask, area.right - area.left, colour);
  }
  detail::noteDrawn(*to, area.top, area.bottom);
  return true;
}

} // namespace gdi
