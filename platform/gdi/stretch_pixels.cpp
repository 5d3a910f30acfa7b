// Row loops of the resampling stretch: each destination pixel is the weighted
// sum of its row taps times its column taps, done as a pass down the columns
// into one row of sums and a pass along that row.
#include "platform/gdi/pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi::detail {
namespace {

static_assert(255 * kTapWeightOne <= 0x7FFF, "a column sum must fit a signed 16-bit lane");

// sums[k] += row[k] * weight for every byte of the span, whatever the channel.
void addWeightedRowScalar(std::uint16_t* sums, const std::uint8_t* row, std::size_t bytes, std::uint16_t weight) {
  for (std::size_t k = 0; k < bytes; ++k) sums[k] = static_cast<std::uint16_t>(sums[k] + row[k] * weight);
}

// The same, sixteen bytes at a time where it can.
void addWeightedRow(std::uint16_t* sums, const std::uint8_t* row, std::size_t bytes, std::uint16_t weight) {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= bytes; k += 16) {
    const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
    auto* out = reinterpret_cast<__m128i*>(sums + k);
    const __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(bytes16, zero), w);
    const __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(bytes16, zero), w);
    _mm_storeu_si128(out, _mm_add_epi16(_mm_loadu_si128(out), low));
    _mm_storeu_si128(out + 1, _mm_add_epi16(_mm_loadu_si128(out + 1), high));
  }
#endif
  addWeightedRowScalar(sums + k, row + k, bytes - k, weight);
}

// One destination pixel of the pass along the row, from at most two column
// taps: sums at offsets first and second (counted in sums), weighted.
struct PairTap {
  std::uint32_t first;
  std::uint32_t second;
  std::int16_t firstWeight;
  std::int16_t secondWeight;
};

[[maybe_unused]] void blendRowScalar(std::uint8_t* d, std::int32_t dbpp, const std::uint16_t* sums,
                                     const PairTap* taps, std::size_t count) {
  constexpr std::uint32_t kHalf = 1u << (2 * kTapWeightBits - 1);
  for (std::size_t i = 0; i < count; ++i, d += dbpp) {
    const PairTap& t = taps[i];
    if (t.firstWeight == 0 && t.secondWeight == 0) continue;
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t v = sums[t.first + c] * static_cast<std::uint32_t>(t.firstWeight) +
                              sums[t.second + c] * static_cast<std::uint32_t>(t.secondWeight) + kHalf;
      d[c] = static_cast<std::uint8_t>(v >> (2 * kTapWeightBits));
    }
    if (dbpp == 4) d[3] = 0;
  }
}

// The same, a pixel at a time in vector registers: the two taps' four sums
// interleaved and multiplied by their weights in one step. The sums are read
// four at a time, so one more pixel of sums must follow the last tap.
void blendRow(std::uint8_t* d, std::int32_t dbpp, const std::uint16_t* sums, const PairTap* taps,
              std::size_t count) {
#if defined(__SSE2__)
  const __m128i half = _mm_set1_epi32(1 << (2 * kTapWeightBits - 1));
  for (std::size_t i = 0; i < count; ++i, d += dbpp) {
    const PairTap& t = taps[i];
    if (t.firstWeight == 0 && t.secondWeight == 0) continue;
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums + t.first));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums + t.second));
    const __m128i w = _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(t.firstWeight)) |
                                     (static_cast<std::int32_t>(t.secondWeight) << 16));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), w), half);
    const __m128i shifted = _mm_srli_epi32(sum, 2 * kTapWeightBits);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), shifted);
    const auto pixel = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed)) & 0xFFFFFFu;
    // A 24-bit pixel followed by one that is written next takes one 4-byte
    // store: its fourth byte is the next pixel's first, written over at once.
    const bool nextWritten = i + 1 < count && (taps[i + 1].firstWeight != 0 || taps[i + 1].secondWeight != 0);
    if (dbpp == 4 || nextWritten) {
      std::memcpy(d, &pixel, 4);
    } else {
      d[0] = static_cast<std::uint8_t>(pixel);
      d[1] = static_cast<std::uint8_t>(pixel >> 8);
      d[2] = static_cast<std::uint8_t>(pixel >> 16);
    }
  }
#else
  blendRowScalar(d, dbpp, sums, taps, count);
#endif
}

} // namespace

void resamplePixelsInGeneral(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                             const AxisSamples& columns, const AxisSamples& rows) {
  if (columns.taps.empty() || rows.taps.empty()) return;
  const auto [lowest, highest] = std::minmax_element(columns.taps.begin(), columns.taps.end(),
                                                     [](const Tap& a, const Tap& b) { return a.index < b.index; });
  const std::int32_t base = lowest->index;
  const std::int32_t dbpp = dst.bytesPerPixel;
  const std::int32_t sbpp = src.bytesPerPixel;
  const auto bytes = static_cast<std::size_t>(highest->index - base + 1) * static_cast<std::size_t>(sbpp);
  // A column sum is at most 255 * kTapWeightOne, a pixel's sum at most
  // 255 * kTapWeightOne^2. Four spare sums for the reads of four at a time.
  std::vector<std::uint16_t> sums(bytes + 4);
  // Columns of at most two taps (any magnification) go through the pair loop.
  const bool pairs =
      std::all_of(columns.count.begin(), columns.count.end(), [](std::int32_t n) { return n <= 2; });
  std::vector<PairTap> pairTaps;
  if (pairs) {
    pairTaps.reserve(columns.count.size());
    for (std::size_t i = 0; i < columns.count.size(); ++i) {
      PairTap p{0, 0, 0, 0};
      if (columns.count[i] > 0) {
        const Tap& a = columns.taps[static_cast<std::size_t>(columns.first[i])];
        const Tap& b = columns.count[i] == 2 ? columns.taps[static_cast<std::size_t>(columns.first[i] + 1)] : a;
        p.first = static_cast<std::uint32_t>((a.index - base) * sbpp);
        p.second = static_cast<std::uint32_t>((b.index - base) * sbpp);
        p.firstWeight = static_cast<std::int16_t>(columns.count[i] == 2 ? a.weight : kTapWeightOne);
        p.secondWeight = static_cast<std::int16_t>(columns.count[i] == 2 ? b.weight : 0);
      }
      pairTaps.push_back(p);
    }
  }
  constexpr std::uint32_t kHalf = 1u << (2 * kTapWeightBits - 1);

  for (std::size_t j = 0; j < rows.count.size(); ++j) {
    if (rows.count[j] == 0) continue;
    std::fill(sums.begin(), sums.end(), std::uint16_t{0});
    for (std::int32_t k = 0; k < rows.count[j]; ++k) {
      const Tap& tap = rows.taps[static_cast<std::size_t>(rows.first[j] + k)];
      addWeightedRow(sums.data(), src.pixel(base, tap.index), bytes, static_cast<std::uint16_t>(tap.weight));
    }
    std::uint8_t* d = dst.pixel(left, top + static_cast<std::int32_t>(j));
    if (pairs) {
      blendRow(d, dbpp, sums.data(), pairTaps.data(), pairTaps.size());
      continue;
    }
    for (std::size_t i = 0; i < columns.count.size(); ++i, d += dbpp) {
      if (columns.count[i] == 0) continue;
      std::uint32_t b = kHalf, g = kHalf, r = kHalf;
      const Tap* tap = &columns.taps[static_cast<std::size_t>(columns.first[i])];
      for (std::int32_t k = 0; k < columns.count[i]; ++k, ++tap) {
        const auto w = static_cast<std::uint32_t>(tap->weight);
        const std::uint16_t* s = &sums[static_cast<std::size_t>((tap->index - base) * sbpp)];
        b += s[0] * w;
        g += s[1] * w;
        r += s[2] * w;
      }
      d[0] = static_cast<std::uint8_t>(b >> (2 * kTapWeightBits));
      d[1] = static_cast<std::uint8_t>(g >> (2 * kTapWeightBits));
      d[2] = static_cast<std::uint8_t>(r >> (2 * kTapWeightBits));
      if (dbpp == 4) d[3] = 0;
    }
  }
}

void resamplePixels(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                    const AxisSamples& columns, const AxisSamples& rows) {
  if (!resamplePixelsByRows(dst, left, top, src, columns, rows)) {
    resamplePixelsInGeneral(dst, left, top, src, columns, rows);
  }
}

} // namespace gdi::detail
