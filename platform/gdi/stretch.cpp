// The stretching copy: one rectangle onto another of another size. Where an
// axis changes by a whole factor its pixels are repeated or skipped as they
// are; where it does not, they are resampled (see stretch_filter.h).
#include "platform/gdi/clip.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/stretch_filter.h"
#include "platform/gdi/target.h"

#include <cstring>
#include <vector>

namespace gdi {

bool stretchBlt(Dc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Dc src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop) {
  if (rop != kSrcCopy || width < 0 || height < 0 || sw < 0 || sh < 0) return false;
  if (width == sw && height == sh) return bitBlt(dst, x, y, width, height, src, sx, sy, rop);
  const auto to = detail::writeTarget(dst);
  const auto from = detail::readSource(src);
  if (!to || !from) return false;
  if (width == 0 || height == 0 || sw == 0 || sh == 0) return true;

  const std::int64_t left = std::int64_t{x} + to->origin.x;
  const std::int64_t top = std::int64_t{y} + to->origin.y;
  const Rect area = detail::clipRect(left, top, left + width, top + height, to->area);
  if (detail::isEmpty(area)) return true;
  const Rect& srcArea = from->area;
  const auto columns = detail::axisSamples(left, width, area.left, area.right, std::int64_t{sx} + from->origin.x,
                                           sw, srcArea.left, srcArea.right);
  const auto rows = detail::axisSamples(top, height, area.top, area.bottom, std::int64_t{sy} + from->origin.y, sh,
                                        srcArea.top, srcArea.bottom);
  // A new bitmap's unwritten black matters only where the copy leaves pixels.
  if (detail::everyPositionSampled(columns) && detail::everyPositionSampled(rows)) {
    detail::prepareToCopy(*to, area);
  } else {
    detail::prepareToRead(*to, area.top, area.bottom);
  }
  if (columns.sampling == detail::Sampling::nearest && rows.sampling == detail::Sampling::nearest) {
    detail::stretchPixels(to->surface, area.left, area.top, from->surface, columns.nearest, rows.nearest);
  } else if (to->surface.bits != from->surface.bits) {
    detail::resamplePixels(to->surface, area.left, area.top, from->surface, columns, rows);
  } else {
    // Onto itself: sample a copy, so no pixel is read after it was written.
    detail::Surface copy = from->surface;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(copy.stride) * static_cast<std::size_t>(copy.height));
    std::memcpy(bits.data(), copy.bits, bits.size());
    copy.bits = bits.data();
    detail::resamplePixels(to->surface, area.left, area.top, copy, columns, rows);
  }
  detail::noteDrawn(*to, area.top, area.bottom);
  return true;
}

} // namespace gdi
