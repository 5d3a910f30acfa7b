// Row loops of the plain and the stretching copy.
#include "platform/gdi/pixels.h"

#include <bit>
#include <cstring>

namespace gdi::detail {
namespace {

// The format changes work four pixels at a time: four 24-bit pixels are three
// little-endian words, four 32-bit pixels four words. The rest goes byte by byte.
std::uint32_t loadWord(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

void storeWord(std::uint8_t* p, std::uint32_t w) { std::memcpy(p, &w, sizeof w); }

void expand24To32(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  std::int32_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4, d += 16, s += 12) {
      const std::uint32_t w0 = loadWord(s), w1 = loadWord(s + 4), w2 = loadWord(s + 8);
      storeWord(d, w0 & 0xFFFFFFu);
      storeWord(d + 4, (w0 >> 24 | w1 << 8) & 0xFFFFFFu);
      storeWord(d + 8, (w1 >> 16 | w2 << 16) & 0xFFFFFFu);
      storeWord(d + 12, w2 >> 8);
    }
  }
  for (; i < count; ++i, d += 4, s += 3) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    d[3] = 0;
  }
}

void pack32To24(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  std::int32_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4, d += 12, s += 16) {
      const std::uint32_t p0 = loadWord(s), p1 = loadWord(s + 4), p2 = loadWord(s + 8),
                          p3 = loadWord(s + 12);
      storeWord(d, (p0 & 0xFFFFFFu) | p1 << 24);
      storeWord(d + 4, (p1 >> 8 & 0xFFFFu) | p2 << 16);
      storeWord(d + 8, (p2 >> 16 & 0xFFu) | p3 << 8);
    }
  }
  for (; i < count; ++i, d += 3, s += 4) {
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
