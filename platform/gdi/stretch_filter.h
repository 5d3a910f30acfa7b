#pragma once
// How the stretching copy samples its source along one axis. Each destination
// position in the clipped span takes a weighted sum of a few source positions
// (its taps); the weights of one position add up to kTapWeightOne.
//
// Three ways, chosen per axis:
//  - nearest: when the destination is a whole multiple of the source or the
//    source a whole multiple of the destination (1:1 included): one tap, the
//    source position that the centre of the destination position falls on;
//  - linear: when it magnifies by a factor that is not whole: the two source
//    positions either side of that centre, weighted by distance;
//  - area: when it shrinks by a factor that is not whole: every source position
//    that the destination position covers, weighted by how much it covers.
// A destination position whose nearest source position lies outside the source
// area has no taps and is left as it is, whatever the way. Taps never reach
// outside the source rectangle or the source area: what would lie beyond them
// is taken from the position at their edge.

#include <cstdint>
#include <vector>

namespace gdi::detail {

inline constexpr std::int32_t kTapWeightBits = 7;
inline constexpr std::int32_t kTapWeightOne = 1 << kTapWeightBits;

enum class Sampling { nearest, linear, area };

struct Tap {
  std::int32_t index;  // source position
  std::int32_t weight; // out of kTapWeightOne
};

struct AxisSamples {
  Sampling sampling = Sampling::nearest;
  // Per destination position of the clipped span: its taps are
  // taps[first[i]] .. taps[first[i] + count[i] - 1]; count 0 leaves it alone.
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> count;
  std::vector<Tap> taps;
  // The nearest source position of each destination position, or -1 when it has
  // no taps (the whole sampling, when it is nearest).
  std::vector<std::int32_t> nearest;
};

Sampling samplingFor(std::int64_t dstLength, std::int64_t srcLength);

// Whether every destination position of the span has a tap (none is left as
// it is).
bool everyPositionSampled(const AxisSamples& samples);

// The samples of the destination positions [low, high) of a run that starts at
// dstStart and is dstLength long, from the source run that starts at srcStart
// and is srcLength long, inside the source area [srcLow, srcHigh). Both lengths
// are positive.
AxisSamples axisSamples(std::int64_t dstStart, std::int64_t dstLength, std::int32_t low, std::int32_t high,
                        std::int64_t srcStart, std::int64_t srcLength, std::int32_t srcLow, std::int32_t srcHigh);

} // namespace gdi::detail
