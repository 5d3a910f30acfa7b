#include "platform/backend/scaling/nearest_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace backend {
namespace {

std::uint32_t* targetRow(std::uint32_t* target, std::size_t pitch, Rect where, std::int32_t y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target) +
                                          static_cast<std::size_t>(where.y + y) * pitch) +
         where.x;
}

// One source row of `count` pixels into count * scale target pixels, each
// pixel repeated `scale` times, with 16-byte stores where there are any.
void widenRow(const std::uint32_t* from, std::uint32_t* to, std::int32_t count, std::int32_t scale) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  if (scale == 2) {
    for (; i + 4 <= count; i += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), _mm_unpacklo_epi32(p, p));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i + 4), _mm_unpackhi_epi32(p, p));
    }
  } else if (scale == 3) {
    // Each store writes one pixel too many, which the next store covers; the
    // last pixel of the row is left to the plain loop.
    for (; i + 1 < count; ++i) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 3 * i), _mm_set1_epi32(static_cast<int>(from[i])));
    }
  } else if (scale >= 4) {
    // Stores of four at 0, 4, ... and the last one ending on the pixel's end,
    // overlapping the one before when scale is not a multiple of four.
    for (; i < count; ++i) {
      const __m128i p = _mm_set1_epi32(static_cast<int>(from[i]));
      std::uint32_t* d = to + static_cast<std::size_t>(i) * static_cast<std::size_t>(scale);
      for (std::int32_t j = 0; j + 4 < scale; j += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), p);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + scale - 4), p);
    }
  }
#endif
  for (; i < count; ++i) {
    std::uint32_t* d = to + static_cast<std::size_t>(i) * static_cast<std::size_t>(scale);
    for (std::int32_t j = 0; j < scale; ++j) d[j] = from[i];
  }
}

// A whole number of target pixels for each source pixel: each source row is
// read once into its first target row, which the others copy.
void scaleWhole(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t pitch, Rect where,
                std::int32_t scale, std::int32_t top, std::int32_t bottom) {
  const std::size_t rowBytes = static_cast<std::size_t>(where.width) * sizeof(std::uint32_t);
  for (std::int32_t r = top; r < bottom; ++r) {
    const std::uint32_t* from = source + static_cast<std::size_t>(r) * static_cast<std::size_t>(size.width);
    std::uint32_t* first = targetRow(target, pitch, where, r * scale);
    if (scale == 1) {
      std::memcpy(first, from, rowBytes);
      continue;
    }
    widenRow(from, first, size.width, scale);
    for (std::int32_t k = 1; k < scale; ++k)
      std::memcpy(targetRow(target, pitch, where, r * scale + k), first, rowBytes);
  }
}

// Any other placement (a host smaller than the device): by a column map.
void scaleMapped(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t pitch, Rect where,
                 std::int32_t firstRow, std::int32_t endRow) {
  const auto width = static_cast<std::size_t>(where.width);
  std::vector<std::uint32_t> column(width); // target column -> source column
  for (std::size_t x = 0; x < width; ++x)
    column[x] = static_cast<std::uint32_t>(static_cast<std::int64_t>(x) * size.width / where.width);
  const std::uint32_t* previous = nullptr;
  std::int64_t previousRow = -1;
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    std::uint32_t* row = targetRow(target, pitch, where, y);
    const std::int64_t sourceRow = static_cast<std::int64_t>(y) * size.height / where.height;
    if (sourceRow == previousRow) {
      std::memcpy(row, previous, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* from =
        source + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(size.width);
    for (std::size_t x = 0; x < width; ++x) row[x] = from[column[x]];
    previous = row;
    previousRow = sourceRow;
  }
}

// The first target row (of where's height) whose source row is at least `row`.
std::int32_t firstTargetRow(std::int32_t row, Size size, Rect where) {
  // y * H / h >= row  <=>  y >= ceil(row * h / H)
  const std::int64_t h = where.height;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(h, (std::int64_t{row} * h + size.height - 1) / size.height));
}

} // namespace

Rect scaleRowsInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
                   Rect where, std::int32_t top, std::int32_t bottom) {
  if (!source || !target || size.width <= 0 || size.height <= 0 || where.width <= 0 || where.height <= 0)
    return {};
  top = std::max(top, 0);
  bottom = std::min(bottom, size.height);
  if (bottom <= top) return {};
  const std::int32_t scale = where.width / size.width;
  if (scale >= 1 && where.width == size.width * scale && where.height == size.height * scale) {
    scaleWhole(source, size, target, targetPitch, where, scale, top, bottom);
    return {where.x, where.y + top * scale, where.width, (bottom - top) * scale};
  }
  const std::int32_t firstRow = firstTargetRow(top, size, where);
  const std::int32_t endRow = firstTargetRow(bottom, size, where);
  if (endRow <= firstRow) return {};
  scaleMapped(source, size, target, targetPitch, where, firstRow, endRow);
  return {where.x, where.y + firstRow, where.width, endRow - firstRow};
}

void scaleInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
               Rect where) {
  scaleRowsInto(source, size, target, targetPitch, where, 0, size.height);
}

void scaleIntoReference(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
                        Rect where) {
  if (!source || !target || size.width <= 0 || size.height <= 0 || where.width <= 0 || where.height <= 0) return;
  for (std::int32_t y = 0; y < where.height; ++y) {
    std::uint32_t* row = targetRow(target, targetPitch, where, y);
    const std::int64_t sy = std::int64_t{y} * size.height / where.height;
    for (std::int32_t x = 0; x < where.width; ++x) {
      const std::int64_t sx = std::int64_t{x} * size.width / where.width;
      row[x] = source[static_cast<std::size_t>(sy) * static_cast<std::size_t>(size.width) +
                      static_cast<std::size_t>(sx)];
    }
  }
}

} // namespace backend
