// The per-axis sampling of the stretching copy: which source positions each
// destination position takes, and with what weight.
#include "platform/gdi/stretch_filter.h"

#include <algorithm>

namespace gdi::detail {
namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// Weight fraction part / whole, rounded to the nearest step of kTapWeightOne.
std::int32_t weightOf(std::int64_t part, std::int64_t whole) {
  return static_cast<std::int32_t>((part * kTapWeightOne + whole / 2) / whole);
}

// Relative position d (0 .. dstLength - 1) of the destination: where its centre
// falls in the source, counted in source positions from srcStart.
std::int64_t nearestOf(std::int64_t d, std::int64_t dstLength, std::int64_t srcLength) {
  // d < dstLength < 2^31, so the product stays below 2^63.
  return ((2 * d + 1) * srcLength) / (2 * dstLength);
}

void addLinear(AxisSamples& out, std::int64_t d, std::int64_t dstLength, std::int64_t srcLength, std::int64_t lo,
               std::int64_t hi) {
  // The centre of d in source units, less half a position: num / den.
  const std::int64_t num = (2 * d + 1) * srcLength - dstLength;
  const std::int64_t den = 2 * dstLength;
  const std::int64_t left = floorDiv(num, den);
  const std::int32_t rightWeight = weightOf(num - left * den, den);
  const auto a = static_cast<std::int32_t>(std::clamp(left, lo, hi - 1));
  const auto b = static_cast<std::int32_t>(std::clamp(left + 1, lo, hi - 1));
  if (a == b || rightWeight == 0) {
    out.taps.push_back({a, kTapWeightOne});
  } else if (rightWeight == kTapWeightOne) {
    out.taps.push_back({b, kTapWeightOne});
  } else {
    out.taps.push_back({a, kTapWeightOne - rightWeight});
    out.taps.push_back({b, rightWeight});
  }
}

void addArea(AxisSamples& out, std::int64_t d, std::int64_t dstLength, std::int64_t srcLength, std::int64_t lo,
             std::int64_t hi) {
  // Measured in units of 1 / dstLength of a source position, d covers
  // [begin, end) and source position i covers [i * dstLength, (i + 1) * dstLength).
  const std::int64_t begin = d * srcLength;
  const std::int64_t end = begin + srcLength;
  const std::int64_t firstIndex = std::max(floorDiv(begin, dstLength), lo);
  const std::int64_t lastIndex = std::min(ceilDiv(end, dstLength), hi) - 1;
  // Cumulative weights, so that the taps add up to exactly kTapWeightOne; what
  // lies beyond the first and last tap goes to them.
  std::int32_t before = 0;
  for (std::int64_t i = firstIndex; i <= lastIndex; ++i) {
    const std::int64_t right = i == lastIndex ? end : (i + 1) * dstLength;
    const std::int32_t upTo = weightOf(right - begin, srcLength);
    if (upTo > before) out.taps.push_back({static_cast<std::int32_t>(i), upTo - before});
    before = upTo;
  }
}

} // namespace

Sampling samplingFor(std::int64_t dstLength, std::int64_t srcLength) {
  if (dstLength % srcLength == 0 || srcLength % dstLength == 0) return Sampling::nearest;
  return dstLength > srcLength ? Sampling::linear : Sampling::area;
}

AxisSamples axisSamples(std::int64_t dstStart, std::int64_t dstLength, std::int32_t low, std::int32_t high,
                        std::int64_t srcStart, std::int64_t srcLength, std::int32_t srcLow, std::int32_t srcHigh) {
  AxisSamples out;
  out.sampling = samplingFor(dstLength, srcLength);
  const auto span = static_cast<std::size_t>(high - low);
  out.first.reserve(span);
  out.count.reserve(span);
  out.nearest.reserve(span);
  // The taps may use the source run where it lies inside the source area,
  // counted from srcStart like the positions above (so 0 <= lo and hi <= srcLength).
  const std::int64_t lo = std::max<std::int64_t>(srcLow, srcStart) - srcStart;
  const std::int64_t hi = std::min<std::int64_t>(srcHigh, srcStart + srcLength) - srcStart;
  for (std::int64_t pos = low; pos < high; ++pos) {
    const std::int64_t d = pos - dstStart;
    const std::int64_t s = nearestOf(d, dstLength, srcLength);
    const auto first = static_cast<std::int32_t>(out.taps.size());
    if (s < lo || s >= hi) {
      out.nearest.push_back(-1);
    } else {
      out.nearest.push_back(static_cast<std::int32_t>(srcStart + s));
      switch (out.sampling) {
      case Sampling::nearest: out.taps.push_back({static_cast<std::int32_t>(s), kTapWeightOne}); break;
      case Sampling::linear: addLinear(out, d, dstLength, srcLength, lo, hi); break;
      case Sampling::area: addArea(out, d, dstLength, srcLength, lo, hi); break;
      }
    }
    out.first.push_back(first);
    out.count.push_back(static_cast<std::int32_t>(out.taps.size()) - first);
  }
  // The taps were counted from srcStart; the pixel loops want surface positions.
  for (Tap& t : out.taps) t.index = static_cast<std::int32_t>(srcStart + t.index);
  return out;
}

bool everyPositionSampled(const AxisSamples& samples) {
  return std::none_of(samples.nearest.begin(), samples.nearest.end(), [](std::int32_t n) { return n < 0; });
}

} // namespace gdi::detail
