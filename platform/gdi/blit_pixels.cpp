// Row loops of the plain and the stretching copy.
#include "platform/gdi/pixels.h"

#include <cstring>

namespace gdi::detail {
namespace {

void expand24To32(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i, d += 4, s += 3) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    d[3] = 0;
  }
}

void pack32To24(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i, d += 3, s += 4) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  }
}

} // namespace

void copyPixels(const Surface& dst, const Surface& src, const BlitRect& r) {
  const bool sameSurface = dst.bits == src.bits;
  // Within one surface, a copy downwards must take the rows from the bottom up.
  const bool bottomUp = sameSurface && r.dy > r.sy;
  const std::size_t rowBytes = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(dst.bytesPerPixel);
  for (std::int32_t k = 0; k < r.height; ++k) {
    const std::int32_t i = bottomUp ? r.height - 1 - k : k;
    std::uint8_t* d = dst.pixel(r.dx, r.dy + i);
    const std::uint8_t* s = src.pixel(r.sx, r.sy + i);
    if (dst.bytesPerPixel == src.bytesPerPixel) {
      if (sameSurface) {
        std::memmove(d, s, rowBytes);
      } else {
        std::memcpy(d, s, rowBytes);
      }
    } else if (dst.bytesPerPixel == 4) {
      expand24To32(d, s, r.width);
    } else {
      pack32To24(d, s, r.width);
    }
  }
}

void stretchPixels(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                   std::span<const std::int32_t> srcColumns, std::span<const std::int32_t> srcRows) {
  const std::int32_t dbpp = dst.bytesPerPixel;
  const std::int32_t sbpp = src.bytesPerPixel;
  for (std::size_t j = 0; j < srcRows.size(); ++j) {
    if (srcRows[j] < 0) continue;
    std::uint8_t* d = dst.pixel(left, top + static_cast<std::int32_t>(j));
    const std::uint8_t* s = src.row(srcRows[j]);
    for (std::size_t i = 0; i < srcColumns.size(); ++i, d += dbpp) {
      if (srcColumns[i] < 0) continue;
      const std::uint8_t* p = s + static_cast<std::ptrdiff_t>(srcColumns[i]) * sbpp;
      d[0] = p[0];
      d[1] = p[1];
      d[2] = p[2];
      if (dbpp == 4) d[3] = 0;
    }
  }
}

} // namespace gdi::detail
