// Row loops of the plain and the stretching copy.
#include "platform/gdi/pixels.h"
#include "platform/gdi/processor.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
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
// read and written at a time, so two more pixels must follow the four. Each
// vector loop returns how many pixels it did, from the first on.
#if defined(__SSE2__)
std::int32_t expand24To32Masking(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  const __m128i pixel0 = _mm_setr_epi32(0xFFFFFF, 0, 0, 0);
  const __m128i pixel1 = _mm_setr_epi32(0, 0xFFFFFF, 0, 0);
  const __m128i pixel2 = _mm_setr_epi32(0, 0, 0xFFFFFF, 0);
  const __m128i pixel3 = _mm_setr_epi32(0, 0, 0, 0xFFFFFF);
  std::int32_t i = 0;
  for (; i + 6 <= count; i += 4, d += 16, s += 12) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i v = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(u, pixel0), _mm_and_si128(_mm_slli_si128(u, 1), pixel1)),
        _mm_or_si128(_mm_and_si128(_mm_slli_si128(u, 2), pixel2), _mm_and_si128(_mm_slli_si128(u, 3), pixel3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
  }
  return i;
}
#endif

#if defined(__x86_64__) || defined(__i386__)
// With SSSE3 one byte shuffle moves all four pixels.
__attribute__((target("ssse3"))) std::int32_t expand24To32Shuffling(std::uint8_t* d, const std::uint8_t* s,
                                                                    std::int32_t count) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  std::int32_t i = 0;
  for (; i + 6 <= count; i += 4, d += 16, s += 12) {
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(u, spread));
  }
  return i;
}
#endif

std::int32_t expand24To32Vectored(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
#if defined(__x86_64__) || defined(__i386__)
  if (kHasSsse3) return expand24To32Shuffling(d, s, count);
#endif
#if defined(__SSE2__)
  return expand24To32Masking(d, s, count);
#else
  return 0;
#endif
}

void expand24To32(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  const std::int32_t i = expand24To32Vectored(d, s, count);
  expandBytewise(d + static_cast<std::ptrdiff_t>(i) * 4, s + static_cast<std::ptrdiff_t>(i) * 3, count - i);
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

namespace {

// Makes count bytes at d zero; true when any was not.
bool clearComparing(std::uint8_t* d, std::size_t count) {
  static constexpr std::uint8_t kZeros[1024] = {};
  bool changed = false;
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(count - done, sizeof kZeros);
    if (std::memcmp(d + done, kZeros, n) != 0) {
      std::memset(d + done, 0, n);
      changed = true;
    }
    done += n;
  }
  return changed;
}

// Copies count bytes from s to d; true when any differed.
bool copyComparing(std::uint8_t* d, const std::uint8_t* s, std::size_t count) {
  if (std::memcmp(d, s, count) == 0) return false;
  std::memcpy(d, s, count);
  return true;
}

// Widens count 24-bit pixels from s into the 32-bit d; true when any pixel of
// d changed. Chunks are widened aside and compared until one differs; from
// there on the row has changed anyway, and the rest is widened in place.
bool expandComparing(std::uint8_t* d, const std::uint8_t* s, std::int32_t count) {
  constexpr std::int32_t kChunk = 64;
  std::uint8_t widened[kChunk * 4];
  for (std::int32_t x = 0; x < count; x += kChunk) {
    const std::int32_t n = std::min(kChunk, count - x);
    const std::uint8_t* from = s + static_cast<std::ptrdiff_t>(x) * 3;
    std::uint8_t* to = d + static_cast<std::ptrdiff_t>(x) * 4;
    expand24To32(widened, from, n);
    if (!copyComparing(to, widened, static_cast<std::size_t>(n) * 4)) continue;
    const std::int32_t rest = x + n;
    expand24To32(d + static_cast<std::ptrdiff_t>(rest) * 4, s + static_cast<std::ptrdiff_t>(rest) * 3,
                 count - rest);
    return true;
  }
  return false;
}

} // namespace

ChangedRows copyPixelsComparing(const Surface& dst, const Surface& src, const BlitRect& r,
                                std::span<const std::uint8_t> blackRows, std::span<std::uint8_t> knownBlack) {
  // The flag of destination row y, or none when the destination keeps none.
  const auto flagOf = [&](std::int32_t y) -> std::uint8_t* {
    return static_cast<std::size_t>(y) < knownBlack.size() ? &knownBlack[static_cast<std::size_t>(y)] : nullptr;
  };
  const bool expanding = dst.bytesPerPixel == 4 && src.bytesPerPixel == 3;
  if (dst.bits == src.bits || (dst.bytesPerPixel != src.bytesPerPixel && !expanding)) {
    copyPixels(dst, src, r);
    for (std::int32_t y = r.dy; y < r.dy + r.height; ++y) {
      if (std::uint8_t* flag = flagOf(y)) *flag = 0;
    }
    return {r.dy, r.dy + r.height};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(dst.bytesPerPixel);
  const bool wholeRows = r.dx == 0 && r.width == dst.width;
  ChangedRows changed;
  for (std::int32_t i = 0; i < r.height; ++i) {
    std::uint8_t* d = dst.pixel(r.dx, r.dy + i);
    const std::uint8_t* s = src.pixel(r.sx, r.sy + i);
    const auto sourceRow = static_cast<std::size_t>(r.sy + i);
    const std::int32_t y = r.dy + i;
    std::uint8_t* flag = flagOf(y);
    bool rowChanged = false;
    if (sourceRow < blackRows.size() && blackRows[sourceRow] != 0) {
      if (flag && *flag != 0) continue;
      rowChanged = clearComparing(d, rowBytes);
      if (flag && wholeRows) *flag = 1;
    } else {
      if (flag) *flag = 0;
      rowChanged = expanding ? expandComparing(d, s, r.width) : copyComparing(d, s, rowBytes);
    }
    if (!rowChanged) continue;
    if (changed.bottom == 0) changed.top = y;
    changed.bottom = y + 1;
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
