/*
 * Makes smooth noise by hashing whole-number lattice points and easing between neighbours, then
 * layers scaled copies of it. The layered functions change the seed by 131 for each octave and
 * divide by the total weight, which brings the sum back to the range of a single layer. They need
 * at least one octave, as none would divide zero by zero.
 */
#include "tools/artgen/noise.h"

#include "tools/artgen/fmath.h"
#include "tools/artgen/random.h"

namespace artgen {
namespace {

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) { return unitFloat(hash2(x, y, seed)); }

} // namespace

float noise1(float x, std::uint32_t seed) {
  const float fx = fm::floor(x);
  const auto ix = static_cast<std::int32_t>(fx);
  const float t = fade(x - fx);
  return fm::mix(lattice(ix, 0, seed), lattice(ix + 1, 0, seed), t);
}

float noise2(float x, float y, std::uint32_t seed) {
  const float fx = fm::floor(x);
  const float fy = fm::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const float tx = fade(x - fx);
  const float ty = fade(y - fy);
  const float top = fm::mix(lattice(ix, iy, seed), lattice(ix + 1, iy, seed), tx);
  const float bottom = fm::mix(lattice(ix, iy + 1, seed), lattice(ix + 1, iy + 1, seed), tx);
  return fm::mix(top, bottom, ty);
}

float fbm1(float x, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * noise1(x, seed + static_cast<std::uint32_t>(i) * 131U);
    total += weight;
    // A factor slightly off 2 keeps the lattice points of successive octaves from lining up.
    x *= 2.03f;
    weight *= 0.5f;
  }
  return sum / total;
}

float fbm2(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * noise2(x, y, seed + static_cast<std::uint32_t>(i) * 131U);
    total += weight;
    // Rotate a little between octaves so the lattice does not show.
    const float nx = 1.6f * x + 1.2f * y;
    // Both new coordinates come from the old x and y. The step also doubles the frequency, since
    // 1.6² + 1.2² = 2².
    const float ny = -1.2f * x + 1.6f * y;
    x = nx + 17.3f;
    y = ny + 5.9f;
    weight *= 0.5f;
  }
  return sum / total;
}

float ridged2(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Folds the noise about its middle: 0.5 becomes 1, while 0 and 1 both become 0.
    const float n = 1.0f - fm::abs(2.0f * noise2(x, y, seed + static_cast<std::uint32_t>(i) * 131U) - 1.0f);
    sum += weight * n * n;
    total += weight;
    const float nx = 1.6f * x + 1.2f * y;
    const float ny = -1.2f * x + 1.6f * y;
    x = nx + 11.1f;
    y = ny + 3.7f;
    weight *= 0.5f;
  }
  return sum / total;
}

float ridged1(float x, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    const float n = 1.0f - fm::abs(2.0f * noise1(x, seed + static_cast<std::uint32_t>(i) * 131U) - 1.0f);
    // Squaring narrows the crests: noise of 0.25 folds to 0.5 and counts as 0.25.
    sum += weight * n * n;
    total += weight;
    x *= 2.07f;
    weight *= 0.5f;
  }
  return sum / total;
}

} // namespace artgen
