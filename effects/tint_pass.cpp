#include "effects/tint_pass.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::int32_t clampLevel(std::int32_t level) { return std::clamp(level, 0, 256); }

// The colour's terms in byte order: blue, green, red.
struct ColourTerms {
  std::array<std::uint8_t, 3> byChannel{};
};

ColourTerms colourTerms(gdi::Colour colour, std::int32_t level) {
  const auto term = [level](std::uint8_t c) { return static_cast<std::uint8_t>(c * (256 - level) / 256); };
  return {{term(gdi::blueOf(colour)), term(gdi::greenOf(colour)), term(gdi::redOf(colour))}};
}

std::uint8_t blend(std::uint8_t term, std::uint8_t v, std::int32_t level) {
  return static_cast<std::uint8_t>(term + v * level / 256);
}

// True when skipping the pixels at or below the threshold makes no difference:
// every byte value such a pixel can hold maps onto itself. Then the pass is the
// same map applied to every byte of the row.
bool skippingChangesNothing(const ColourTerms& terms, std::int32_t threshold, std::int32_t level) {
  if (threshold < 0) return true; // nothing is skipped
  const std::int32_t top = std::min(threshold, 255);
  for (std::uint8_t term : terms.byChannel) {
    for (std::int32_t v = 0; v <= top; ++v) {
      if (blend(term, static_cast<std::uint8_t>(v), level) != v) return false;
    }
  }
  return true;
}

void blendRowPixelwise(std::uint8_t* row, std::int32_t width, std::int32_t threshold, std::int32_t level,
                       const ColourTerms& terms) {
  for (std::int32_t i = 0; i < width; ++i) {
    std::uint8_t* p = row + 3 * i;
    if (p[2] > threshold || p[1] > threshold || p[0] > threshold) {
      p[2] = blend(terms.byChannel[2], p[2], level);
      p[1] = blend(terms.byChannel[1], p[1], level);
      p[0] = blend(terms.byChannel[0], p[0], level);
    }
  }
}

// 48 bytes are 16 whole pixels, so the colour terms repeat in blocks of 48.
constexpr std::int32_t kBlockBytes = 48;
using TermBlock = std::array<std::uint8_t, kBlockBytes>;

TermBlock termBlock(const ColourTerms& terms) {
  TermBlock block{};
  for (std::int32_t i = 0; i < kBlockBytes; ++i) block[i] = terms.byChannel[i % 3];
  return block;
}

#if defined(__SSE2__)
// Sixteen bytes at once: each byte goes into the high half of a 16-bit lane, so
// the unsigned high product with the level is exactly v * L / 256.
inline __m128i blend16(__m128i bytes, __m128i level, __m128i terms) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, bytes), level);
  const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, bytes), level);
  return _mm_add_epi8(_mm_packus_epi16(lo, hi), terms);
}
#endif

void blendRowBytewise(std::uint8_t* row, std::int32_t bytes, std::int32_t level, const TermBlock& terms) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  const __m128i lv = _mm_set1_epi16(static_cast<short>(level));
  const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms.data()));
  const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms.data() + 16));
  const __m128i t2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms.data() + 32));
  for (; i + kBlockBytes <= bytes; i += kBlockBytes) {
    auto* p = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(p, blend16(_mm_loadu_si128(p), lv, t0));
    _mm_storeu_si128(p + 1, blend16(_mm_loadu_si128(p + 1), lv, t1));
    _mm_storeu_si128(p + 2, blend16(_mm_loadu_si128(p + 2), lv, t2));
  }
#else
  for (; i + kBlockBytes <= bytes; i += kBlockBytes) {
    std::uint8_t* p = row + i;
    for (std::int32_t j = 0; j < kBlockBytes; ++j) {
      p[j] = static_cast<std::uint8_t>(terms[j] + ((p[j] * level) >> 8));
    }
  }
#endif
  for (; i < bytes; ++i) row[i] = blend(terms[i % 3], row[i], level);
}

} // namespace

void tintPassReference(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
                       std::int32_t level, gdi::Colour colour) {
  if (pixels == nullptr || width <= 0 || rows <= 0) return;
  level = clampLevel(level);
  const ColourTerms terms = colourTerms(colour, level);
  const std::int32_t stride = tintRowStride(width);
  for (std::int32_t r = 0; r < rows; ++r) {
    blendRowPixelwise(pixels + static_cast<std::ptrdiff_t>(r) * stride, width, threshold, level, terms);
  }
}

void tintPass(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
              std::int32_t level, gdi::Colour colour) {
  if (pixels == nullptr || width <= 0 || rows <= 0) return;
  if (threshold >= 255) return; // every pixel is at or below it
  level = clampLevel(level);
  const ColourTerms terms = colourTerms(colour, level);
  const std::int32_t stride = tintRowStride(width);
  if (!skippingChangesNothing(terms, threshold, level)) {
    for (std::int32_t r = 0; r < rows; ++r) {
      blendRowPixelwise(pixels + static_cast<std::ptrdiff_t>(r) * stride, width, threshold, level, terms);
    }
    return;
  }
  const TermBlock block = termBlock(terms);
  for (std::int32_t r = 0; r < rows; ++r) {
    blendRowBytewise(pixels + static_cast<std::ptrdiff_t>(r) * stride, 3 * width, level, block);
  }
}
