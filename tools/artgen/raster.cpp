/*
 * Holds the picture as unbounded floating-point light and turns it into bytes only at the end.
 * Drawing code blends or adds into the pixels, which may climb past 1; toRgb8 then bends the
 * highlights, dithers and truncates.
 */
#include "tools/artgen/raster.h"

namespace artgen {
namespace {

// Highlights past the knee bend smoothly into full white, reached at 1.2,
// instead of clipping flat at 1.
float rollOff(float v) {
  constexpr float kKnee = 0.8f;
  constexpr float kWhite = kKnee + 2.0f * (1.0f - kKnee);
  if (v <= kKnee) return v;
  if (v >= kWhite) return 1.0f;
  const float over = v - kKnee;
  // The slope falls from 1 at the knee to 0 at full white, so neither join shows. For v = 1, over
  // is 0.2 and the result 0.8 + 0.2 - 0.05 = 0.95.
  return kKnee + over - over * over / (4.0f * (1.0f - kKnee));
}

std::uint8_t toByte(float v, float dither) {
  if (!(v > 0.0f)) return 0; // also a stray NaN
  const float scaled = fm::clamp01(rollOff(v)) * 255.0f + dither;
  // Full white plus dither passes 255, which would not fit the byte.
  const float clamped = fm::clamp(scaled, 0.0f, 255.0f);
  // Truncation relies on the dither to round: 100.25 becomes 101 in four of every sixteen cells
  // and 100 in the rest.
  return static_cast<std::uint8_t>(clamped);
}

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

Rgb Raster::sample(int x, int y) const {
  x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
  y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
  return at(x, y);
}

Rgb Raster::sampleBilinear(float x, float y) const {
  const float fx = fm::floor(x);
  const float fy = fm::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = x - fx;
  const float ty = y - fy;
  const Rgb top = mix(sample(ix, iy), sample(ix + 1, iy), tx);
  const Rgb bottom = mix(sample(ix, iy + 1), sample(ix + 1, iy + 1), tx);
  return mix(top, bottom, ty);
}

void Raster::over(int x, int y, Rgb c, float alpha) {
  if (!contains(x, y) || alpha <= 0.0f) return;
  Rgb& p = at(x, y);
  p = mix(p, c, fm::min(alpha, 1.0f));
}

void Raster::add(int x, int y, Rgb c) {
  if (!contains(x, y)) return;
  at(x, y) += c;
}

void Raster::addSplat(float x, float y, Rgb c) {
  // Pixel centres lie at half coordinates here, unlike in sampleBilinear: x = 10.5 lands wholly in
  // column 10, x = 11 splits evenly between 10 and 11. The four weights sum to 1.
  const float fx = fm::floor(x - 0.5f);
  const float fy = fm::floor(y - 0.5f);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = x - 0.5f - fx;
  const float ty = y - 0.5f - fy;
  add(ix, iy, c * ((1.0f - tx) * (1.0f - ty)));
  add(ix + 1, iy, c * (tx * (1.0f - ty)));
  add(ix, iy + 1, c * ((1.0f - tx) * ty));
  add(ix + 1, iy + 1, c * (tx * ty));
}

Raster Raster::cropped(int width, int height) const {
  Raster out(width, height);
  // A size larger than the source repeats its edge pixels, because sample clamps.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.at(x, y) = sample(x, y);
  return out;
}

std::vector<std::uint8_t> Raster::toRgb8() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float dither = (static_cast<float>(kBayer4[y & 3][x & 3]) + 0.5f) / 16.0f;
      const Rgb& p = at(x, y);
      bytes.push_back(toByte(p.r, dither));
      bytes.push_back(toByte(p.g, dither));
      bytes.push_back(toByte(p.b, dither));
    }
  }
  return bytes;
}

} // namespace artgen
