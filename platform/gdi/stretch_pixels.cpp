// Row loops of the resampling stretch: each destination pixel is the weighted
// sum of its row taps times its column taps, done as a pass down the columns
// into one row of sums and a pass along that row.
#include "platform/gdi/pixels.h"

#include <algorithm>
#include <vector>

namespace gdi::detail {

void resamplePixels(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                    const AxisSamples& columns, const AxisSamples& rows) {
  if (columns.taps.empty() || rows.taps.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      columns.taps.begin(), columns.taps.end(), [](const Tap& a, const Tap& b) { return a.index < b.index; });
  const std::int32_t base = lowest->index;
  const auto span = static_cast<std::size_t>(highest->index - base + 1);
  // Each sum is at most 255 * kTapWeightOne, and after the second pass at most
  // 255 * kTapWeightOne^2 < 2^32.
  std::vector<std::uint32_t> sums(3 * span);
  const std::int32_t dbpp = dst.bytesPerPixel;
  const std::int32_t sbpp = src.bytesPerPixel;
  constexpr std::uint32_t kHalf = 1u << (2 * kTapWeightBits - 1);

  for (std::size_t j = 0; j < rows.count.size(); ++j) {
    if (rows.count[j] == 0) continue;
    std::fill(sums.begin(), sums.end(), 0u);
    for (std::int32_t k = 0; k < rows.count[j]; ++k) {
      const Tap& tap = rows.taps[static_cast<std::size_t>(rows.first[j] + k)];
      const auto w = static_cast<std::uint32_t>(tap.weight);
      const std::uint8_t* s = src.pixel(base, tap.index);
      std::uint32_t* acc = sums.data();
      for (std::size_t c = 0; c < span; ++c, s += sbpp, acc += 3) {
        acc[0] += s[0] * w;
        acc[1] += s[1] * w;
        acc[2] += s[2] * w;
      }
    }
    std::uint8_t* d = dst.pixel(left, top + static_cast<std::int32_t>(j));
    for (std::size_t i = 0; i < columns.count.size(); ++i, d += dbpp) {
      if (columns.count[i] == 0) continue;
      std::uint32_t b = kHalf, g = kHalf, r = kHalf;
      for (std::int32_t k = 0; k < columns.count[i]; ++k) {
        const Tap& tap = columns.taps[static_cast<std::size_t>(columns.first[i] + k)];
        const auto w = static_cast<std::uint32_t>(tap.weight);
        const std::uint32_t* acc = &sums[3 * static_cast<std::size_t>(tap.index - base)];
        b += acc[0] * w;
        g += acc[1] * w;
        r += acc[2] * w;
      }
      d[0] = static_cast<std::uint8_t>(b >> (2 * kTapWeightBits));
      d[1] = static_cast<std::uint8_t>(g >> (2 * kTapWeightBits));
      d[2] = static_cast<std::uint8_t>(r >> (2 * kTapWeightBits));
      if (dbpp == 4) d[3] = 0;
    }
  }
}

} // namespace gdi::detail
