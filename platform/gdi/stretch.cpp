// The stretching copy: nearest-neighbour resampling of one rectangle onto another.
#include "platform/gdi/clip.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/target.h"

#include <vector>

namespace gdi {
namespace {

// For each destination position d in the clipped span [low, high) of a run that
// starts at dstStart and is dstLength long, the source position that the centre
// of d falls on, srcStart + ((2 * (d - dstStart) + 1) * srcLength) / (2 * dstLength),
// or -1 when that lies outside [srcLow, srcHigh).
std::vector<std::int32_t> sampleMap(std::int64_t dstStart, std::int64_t dstLength, std::int32_t low,
                                    std::int32_t high, std::int64_t srcStart, std::int64_t srcLength,
                                    std::int32_t srcLow, std::int32_t srcHigh) {
  std::vector<std::int32_t> map;
  map.reserve(static_cast<std::size_t>(high - low));
  for (std::int64_t d = low; d < high; ++d) {
    // d - dstStart < dstLength < 2^31, so the product stays below 2^63.
    const std::int64_t s = srcStart + ((2 * (d - dstStart) + 1) * srcLength) / (2 * dstLength);
    map.push_back(s >= srcLow && s < srcHigh ? static_cast<std::int32_t>(s) : -1);
  }
  return map;
}

} // namespace

bool stretchBlt(Dc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Dc src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop) {
  if (rop != kSrcCopy || width < 0 || height < 0 || sw < 0 || sh < 0) return false;
  if (width == sw && height == sh) return bitBlt(dst, x, y, width, height, src, sx, sy, rop);
  const auto to = detail::drawTarget(dst);
  const auto from = detail::readSource(src);
  if (!to || !from) return false;
  if (width == 0 || height == 0 || sw == 0 || sh == 0) return true;

  const std::int64_t left = std::int64_t{x} + to->origin.x;
  const std::int64_t top = std::int64_t{y} + to->origin.y;
  const Rect area = detail::clipRect(left, top, left + width, top + height, to->area);
  if (detail::isEmpty(area)) return true;
  const Rect& srcArea = from->area;
  const auto columns = sampleMap(left, width, area.left, area.right, std::int64_t{sx} + from->origin.x,
                                 sw, srcArea.left, srcArea.right);
  const auto rows = sampleMap(top, height, area.top, area.bottom, std::int64_t{sy} + from->origin.y,
                              sh, srcArea.top, srcArea.bottom);
  detail::stretchPixels(to->surface, area.left, area.top, from->surface, columns, rows);
  detail::noteDrawn(*to, area.top, area.bottom);
  return true;
}

} // namespace gdi
