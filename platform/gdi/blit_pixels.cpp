// Row loops of the plain and the stretching copy.
#include "platform/gdi/pixels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi::detail {
namespace {

void expandBytewise(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i, d += 4, s += 3) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    d[3] = 0;
  }
}

void packBytewise(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i, d += 3, s += 4) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  }
}

// The format changes take four pixels at a time where they can: pixel k of
// the four moves by k bytes, one shift of the 16 bytes each. Sixteen bytes are
// read and written at a time, so two more pixels must follow the four.
void expand24To32(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  const __m128i pixel0 = _mm_setr_epi32(0xFFFFFF, 0, 0, 0);
  const __m128i pixel1 = _mm_setr_epi32(0, 0xFFFFFF, 0, 0);
  const __m128i pixel2 = _mm_setr_epi32(0, 0, 0xFFFFFF, 0);
  const __m128i pixel3 = _mm_setr_epi32(0, 0, 0, 0xFFFFFF);
  for (; i + 6 <= count; i += 4, d += 16, s += 12) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i v = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(u, pixel0), _mm_and_si128(_mm_slli_si128(u, 1), pixel1)),
        _mm_or_si128(_mm_and_si128(_mm_slli_si128(u, 2), pixel2), _mm_and_si128(_mm_slli_si128(u, 3), pixel3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
  }
#endif
  expandBytewise(d, s, count - i);
}

void pack32To24(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  const __m128i pixel0 = _mm_setr_epi8(-1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i pixel1 = _mm_setr_epi8(0, 0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i pixel2 = _mm_setr_epi8(0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0);
  const __m128i pixel3 = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 0, 0, 0);
  // The last four bytes written each time are the next step's first.
  for (; i + 6 <= count; i += 4, d += 12, s += 16) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i v = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(u, pixel0), _mm_and_si128(_mm_srli_si128(u, 1), pixel1)),
        _mm_or_si128(_mm_and_si128(_mm_srli_si128(u, 2), pixel2), _mm_and_si128(_mm_srli_si128(u, 3), pixel3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
  }
#endif
  packBytewise(d, s, count - i);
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

ChangedRows copyPixelsComparing(const Surface& dst, const Surface& src, const BlitRect& r) {
  if (dst.bits == src.bits || dst.bytesPerPixel != src.bytesPerPixel) {
    copyPixels(dst, src, r);
    return {r.dy, r.dy + r.height};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(dst.bytesPerPixel);
  ChangedRows changed;
  for (std::int32_t i = 0; i < r.height; ++i) {
    std::uint8_t* d = dst.pixel(r.dx, r.dy + i);
    const std::uint8_t* s = src.pixel(r.sx, r.sy + i);
    if (std::memcmp(d, s, rowBytes) == 0) continue;
    std::memcpy(d, s, rowBytes);
    if (changed.bottom == 0) changed.top = r.dy + i;
    changed.bottom = r.dy + i + 1;
  }
  return changed;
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
