// The resampling stretch of a 24-bit picture where every destination pixel
// takes at most two neighbouring columns and two rows (any magnification, and
// shrinking by less than two): each source row is resampled along the row
// once, eight channels at a time with one byte shuffle and one multiply-add,
// and each destination row is then the weighted sum of at most two of those
// rows, sixteen bytes at a time. The sums are the general loops' exactly: a
// pixel is (sum over its taps of source times both weights + half) >> 14
// either way round.
#include "platform/gdi/pixels.h"
#include "platform/gdi/processor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace gdi::detail {

#if defined(__x86_64__) || defined(__i386__)
namespace {

constexpr std::int32_t kWindow = 16;  // bytes of source row one shuffle reads
constexpr std::int32_t kLanes = 8;    // channels one shuffle resamples
constexpr std::int32_t kChannels = 3; // bytes of a pixel, both sides

// Eight consecutive channels of a destination row: where their window starts
// in the source row, which window bytes pair up for each channel, and the two
// weights of each pair (signed bytes: a lone tap of a whole weight is taken as
// two halves of the same byte).
struct ChannelGroup {
  std::int32_t offset = 0;
  __m128i shuffle;
  __m128i weights;
};

// The column taps of one destination pixel: two source positions counted in
// bytes from the span's first, and their weights.
struct PixelTaps {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t firstWeight = 0;
  std::int32_t secondWeight = 0;
};

// Nothing when some column has no taps or more than two.
std::optional<std::vector<PixelTaps>> pixelTaps(const AxisSamples& columns, std::int32_t base) {
  std::vector<PixelTaps> pixels(columns.count.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::int32_t count = columns.count[i];
    if (count < 1 || count > 2) return std::nullopt;
    const Tap& a = columns.taps[static_cast<std::size_t>(columns.first[i])];
    const Tap& b = count == 2 ? columns.taps[static_cast<std::size_t>(columns.first[i] + 1)] : a;
    PixelTaps& p = pixels[i];
    p.first = (a.index - base) * kChannels;
    p.second = (b.index - base) * kChannels;
    p.firstWeight = count == 2 ? a.weight : kTapWeightOne;
    p.secondWeight = count == 2 ? b.weight : 0;
    // A whole weight does not fit a signed byte: half of it on each side.
    if (p.secondWeight == 0) {
      p.second = p.first;
      p.firstWeight = p.secondWeight = p.firstWeight / 2;
    } else if (p.firstWeight == 0) {
      p.first = p.second;
      p.firstWeight = p.secondWeight = p.secondWeight / 2;
    }
    if (p.firstWeight + p.secondWeight != kTapWeightOne || p.firstWeight < 0 || p.secondWeight < 0) {
      return std::nullopt;
    }
  }
  return pixels;
}

// The groups of a destination row, or nothing when some column does not suit
// or the taps of eight channels lie too far apart for one window.
std::optional<std::vector<ChannelGroup>> channelGroups(const AxisSamples& columns, std::int32_t base) {
  const auto pixels = pixelTaps(columns, base);
  if (!pixels) return std::nullopt;
  const auto channels = static_cast<std::int32_t>(pixels->size()) * kChannels;
  std::vector<ChannelGroup> groups(static_cast<std::size_t>((channels + kLanes - 1) / kLanes));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto k = static_cast<std::int32_t>(g) * kLanes;
    const std::int32_t used = std::min(kLanes, channels - k);
    std::int32_t low = INT32_MAX;
    std::int32_t high = INT32_MIN;
    for (std::int32_t l = 0; l < used; ++l) {
      const PixelTaps& p = (*pixels)[static_cast<std::size_t>((k + l) / kChannels)];
      const std::int32_t channel = (k + l) % kChannels;
      low = std::min({low, p.first + channel, p.second + channel});
      high = std::max({high, p.first + channel, p.second + channel});
    }
    if (high - low >= kWindow) return std::nullopt;
    alignas(16) std::int8_t shuffle[kWindow];
    alignas(16) std::int8_t weights[kWindow];
    for (std::int32_t l = 0; l < kLanes; ++l) {
      if (l >= used) {
        shuffle[2 * l] = shuffle[2 * l + 1] = -1;
        weights[2 * l] = weights[2 * l + 1] = 0;
        continue;
      }
      const PixelTaps& p = (*pixels)[static_cast<std::size_t>((k + l) / kChannels)];
      const std::int32_t channel = (k + l) % kChannels;
      shuffle[2 * l] = static_cast<std::int8_t>(p.first + channel - low);
      shuffle[2 * l + 1] = static_cast<std::int8_t>(p.second + channel - low);
      weights[2 * l] = static_cast<std::int8_t>(p.firstWeight);
      weights[2 * l + 1] = static_cast<std::int8_t>(p.secondWeight);
    }
    groups[g].offset = low;
    groups[g].shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(shuffle));
    groups[g].weights = _mm_load_si128(reinterpret_cast<const __m128i*>(weights));
  }
  return groups;
}

// One source row resampled along the row: a column sum per channel, at most
// 255 * kTapWeightOne.
__attribute__((target("ssse3"))) void resampleRow(std::int16_t* sums, const std::uint8_t* row,
                                                  const std::vector<ChannelGroup>& groups) {
  for (const ChannelGroup& g : groups) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + g.offset));
    const __m128i paired = _mm_shuffle_epi8(window, g.shuffle);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), _mm_maddubs_epi16(paired, g.weights));
    sums += kLanes;
  }
}

// A destination row of `bytes` channels from two resampled rows and their
// weights. The rows hold whole groups of sixteen channels.
__attribute__((target("ssse3"))) void blendRows(std::uint8_t* d, std::size_t bytes, const std::int16_t* a,
                                                const std::int16_t* b, std::int32_t wa, std::int32_t wb) {
  const __m128i weights = _mm_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(wa)) |
                                         static_cast<std::int32_t>(static_cast<std::uint32_t>(wb) << 16));
  const __m128i half = _mm_set1_epi32(1 << (2 * kTapWeightBits - 1));
  const auto part = [&](std::size_t k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
    const __m128i low =
        _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(x, y), weights), half), 2 * kTapWeightBits);
    const __m128i high =
        _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(x, y), weights), half), 2 * kTapWeightBits);
    return _mm_packs_epi32(low, high);
  };
  std::size_t k = 0;
  for (; k + 16 <= bytes; k += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(part(k), part(k + 8)));
  }
  if (k < bytes) {
    alignas(16) std::uint8_t tail[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(tail), _mm_packus_epi16(part(k), part(k + 8)));
    std::memcpy(d + k, tail, bytes - k);
  }
}

} // namespace

bool resamplePixelsByRows(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                          const AxisSamples& columns, const AxisSamples& rows) {
  if (!kHasSsse3 || dst.bytesPerPixel != kChannels || src.bytesPerPixel != kChannels) return false;
  if (columns.taps.empty() || rows.count.empty()) return false;
  if (std::any_of(rows.count.begin(), rows.count.end(), [](std::int32_t n) { return n > 2; })) return false;
  const std::int32_t base =
      std::min_element(columns.taps.begin(), columns.taps.end(), [](const Tap& a, const Tap& b) {
        return a.index < b.index;
      })->index;
  const auto groups = channelGroups(columns, base);
  if (!groups) return false;

  // A window may reach past the source row's last byte; near the end of the
  // bitmap's memory the row is read from a copy with room behind it.
  const std::int32_t reach =
      std::max_element(groups->begin(), groups->end(),
                       [](const ChannelGroup& a, const ChannelGroup& b) { return a.offset < b.offset; })
          ->offset +
      kWindow;
  const std::uint8_t* memoryEnd = src.bits + static_cast<std::ptrdiff_t>(src.stride) * src.height;
  const std::size_t spanBytes = static_cast<std::size_t>(src.width - base) * kChannels;
  std::vector<std::uint8_t> padded;

  // The two source rows resampled last, each in a row of sums padded to whole
  // groups of sixteen channels.
  const std::size_t sumsLength = (groups->size() + 1) / 2 * 2 * kLanes;
  std::array<std::vector<std::int16_t>, 2> sums{std::vector<std::int16_t>(sumsLength),
                                                std::vector<std::int16_t>(sumsLength)};
  std::array<std::int32_t, 2> held{-1, -1};
  const auto resampled = [&](std::int32_t y, std::int32_t keep) -> const std::int16_t* {
    for (std::size_t slot = 0; slot < 2; ++slot) {
      if (held[slot] == y) return sums[slot].data();
    }
    const std::size_t slot = held[0] == keep ? 1 : 0;
    const std::uint8_t* row = src.pixel(base, y);
    if (row + reach > memoryEnd) {
      padded.assign(static_cast<std::size_t>(reach), 0);
      std::memcpy(padded.data(), row, std::min(spanBytes, padded.size()));
      row = padded.data();
    }
    resampleRow(sums[slot].data(), row, *groups);
    held[slot] = y;
    return sums[slot].data();
  };

  const std::size_t bytes = columns.count.size() * kChannels;
  for (std::size_t j = 0; j < rows.count.size(); ++j) {
    if (rows.count[j] == 0) continue;
    const Tap& a = rows.taps[static_cast<std::size_t>(rows.first[j])];
    const Tap& b = rows.count[j] == 2 ? rows.taps[static_cast<std::size_t>(rows.first[j] + 1)] : a;
    const std::int16_t* first = resampled(a.index, -1);
    const std::int16_t* second = resampled(b.index, a.index);
    std::uint8_t* d = dst.pixel(left, top + static_cast<std::int32_t>(j));
    blendRows(d, bytes, first, second, a.weight, rows.count[j] == 2 ? b.weight : 0);
  }
  return true;
}

#else

bool resamplePixelsByRows(const Surface&, std::int32_t, std::int32_t, const Surface&, const AxisSamples&,
                          const AxisSamples&) {
  return false;
}

#endif

} // namespace gdi::detail
