#include "tools/artgen/city.h"

#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

enum class Roof { Flat, Stepped, Spire, Slant, Dome };

struct Tower {
  float x;
  float width;
  float height;
  Roof roof;
  std::uint32_t seed;
};

// Each tower has its own kind of light: mostly warm, some cold, a few tinted.
Rgb towerTint(std::uint32_t h) {
  const float pick = unitFloat(h);
  if (pick < 0.5f) return {1.0f, 0.72f, 0.4f};  // sodium warm
  if (pick < 0.75f) return {1.0f, 0.9f, 0.72f}; // incandescent
  if (pick < 0.93f) return {0.6f, 0.85f, 1.0f}; // cold office light
  return {1.0f, 0.5f, 0.7f};                    // neon pink
}

void drawWindows(Raster& raster, const CityStyle& s, const Tower& t, float left, float top) {
  const float cellW = 2.0f * s.windowSize;
  const float cellH = 3.0f * s.windowSize;
  const std::uint32_t look = hash32(t.seed * 7U + 3U);
  // A third of the towers have glass floors lit in continuous bands.
  const bool bands = unitFloat(look) < 0.3f;
  const float winW = bands ? cellW : fm::max(0.8f, 1.0f * s.windowSize);
  const float winH = fm::max(0.8f, (bands ? 1.2f : 1.6f) * s.windowSize);
  const int cols = static_cast<int>((t.width - 2.0f * s.windowSize) / cellW);
  const int rows = static_cast<int>((t.height - 4.0f * s.windowSize) / cellH);
  if (cols <= 0 || rows <= 0) return;
  const float margin = (t.width - fm::fl(cols) * cellW) * 0.5f;
  const float busy = 0.6f + unitFloat(hash32(look));
  const Rgb tint = towerTint(hash32(look + 5U));
  for (int r = 0; r < rows; ++r) {
    // Whole floors go dark or bright together, as in real towers.
    const float floorMood = unitFloat(hash2(r, 17, t.seed));
    const float litHere = s.lit * (floorMood < 0.2f ? 0.15f : (floorMood > 0.85f ? 2.4f : 1.0f)) * busy;
    for (int c = 0; c < cols; ++c) {
      const std::uint32_t h = hash2(c, r, t.seed);
      if (unitFloat(h) >= litHere) continue;
      const float x0 = left + margin + fm::fl(c) * cellW;
      const float y0 = top + 3.0f * s.windowSize + fm::fl(r) * cellH;
      const float bright = s.windowBrightness * (0.3f + 0.7f * unitFloat(hash32(h)));
      // Now and then a window of another colour: a screen, a lamp.
      const Rgb col = unitFloat(hash32(h + 1U)) < 0.12f ? towerTint(hash32(h + 2U)) : tint;
      addRect(raster, x0, y0, x0 + winW, y0 + winH, col * (bands ? bright * 0.6f : bright));
    }
  }
}

void drawTower(Raster& raster, const CityStyle& s, const Tower& t) {
  const float left = t.x - s.xOffset;
  const float right = left + t.width;
  if (right < -4.0f || left > fm::fl(raster.width()) + 4.0f) return;
  const float top = s.groundY - t.height;
  // Body, with haze rising from the ground.
  const int steps = 12;
  for (int i = 0; i < steps; ++i) {
    const float y0 = top + t.height * fm::fl(i) / fm::fl(steps);
    const float y1 = top + t.height * fm::fl(i + 1) / fm::fl(steps);
    const float k = fm::fl(i) / fm::fl(steps - 1);
    const Rgb skyLit = s.body + s.rim * (0.12f * (1.0f - k) * (1.0f - k));
    fillRect(raster, left, y0, right, y1, mix(skyLit, s.haze, k * k * 0.6f));
  }
  Rng rng(t.seed);
  switch (t.roof) {
  case Roof::Flat: break;
  case Roof::Stepped: {
    const float inset = t.width * 0.2f;
    const float rise = rng.range(3.0f, 8.0f);
    fillRect(raster, left + inset, top - rise, right - inset, top, s.body);
    fillRect(raster, left + inset * 2.0f, top - rise * 1.8f, right - inset * 2.0f, top - rise, s.body);
    break;
  }
  case Roof::Spire: {
    const float mid = (left + right) * 0.5f;
    const float rise = rng.range(10.0f, 26.0f);
    fillRect(raster, mid - t.width * 0.18f, top - rise * 0.3f, mid + t.width * 0.18f, top, s.body);
    fillRect(raster, mid - 0.5f, top - rise, mid + 0.5f, top, s.body);
    // A red warning light that marks the tip.
    addGlow(raster, {mid, top - rise}, 2.0f, Rgb{1.0f, 0.15f, 0.1f} * 0.6f);
    break;
  }
  case Roof::Slant: {
    const float rise = rng.range(4.0f, 12.0f);
    const int n = static_cast<int>(t.width) + 1;
    for (int i = 0; i < n; ++i) {
      const float x = left + fm::fl(i);
      const float yTop = top - rise * (1.0f - fm::fl(i) / fm::fl(n));
      fillRect(raster, x, yTop, x + 1.0f, top, s.body);
    }
    break;
  }
  case Roof::Dome: {
    const float r = t.width * 0.35f;
    const float mid = (left + right) * 0.5f;
    for (int i = -static_cast<int>(r); i <= static_cast<int>(r); ++i) {
      const float fx = fm::fl(i) / r;
      const float hgt = r * 0.7f * fm::sqrt(fm::clamp01(1.0f - fx * fx));
      fillRect(raster, mid + fm::fl(i), top - hgt, mid + fm::fl(i) + 1.0f, top, s.body);
    }
    break;
  }
  }
  // Sky light along the left edge and roof.
  if (luma(s.rim) > 0.0f) {
    fillRect(raster, left, top, left + 1.0f, s.groundY, s.rim, 0.5f);
    fillRect(raster, left, top, right, top + 1.0f, s.rim, 0.35f);
  }
  drawWindows(raster, s, t, left, top);
  // The tallest towers wear a lit crown.
  if (t.height > s.maxHeight * 0.7f && unitFloat(hash32(t.seed + 11U)) < 0.5f) {
    const Rgb crown = towerTint(hash32(t.seed + 12U)) * (0.5f * s.windowBrightness);
    addRect(raster, left + 0.5f, top + 1.0f, right - 0.5f, top + 2.0f, crown);
    addGlow(raster, {(left + right) * 0.5f, top + 1.5f}, t.width * 0.8f, crown * 0.25f);
  }
}

} // namespace

void drawCity(Raster& raster, const CityStyle& style, std::uint32_t seed) {
  Rng rng(seed);
  // Towers are laid out in world coordinates from a fixed start, so every picture
  // of a scrolling run sees the same city.
  float x = -300.0f;
  const float end = style.xOffset + fm::fl(raster.width()) + 40.0f;
  std::uint32_t index = 0;
  while (x < end) {
    Tower t{};
    t.x = x;
    t.width = rng.range(style.minWidth, style.maxWidth);
    const float cluster = fm::exp(-fm::pow((fm::fract(x / 600.0f) - style.downtown) * 3.2f, 2.0f));
    const float pick = rng.unit();
    const float tallness =
        fm::clamp01(0.1f + 0.9f * pick * pick * (0.3f + 0.7f * cluster) + 0.2f * fbm1(x * 0.02f, 2, seed));
    t.height = fm::mix(style.minHeight, style.maxHeight, tallness * tallness);
    const float roof = rng.unit();
    t.roof = roof < 0.45f
                 ? Roof::Flat
                 : (roof < 0.65f ? Roof::Stepped
                                 : (roof < 0.8f ? Roof::Spire : (roof < 0.92f ? Roof::Slant : Roof::Dome)));
    t.seed = hash32(seed * 977U + index++);
    drawTower(raster, style, t);
    // Towers sometimes overlap, sometimes leave a gap.
    x += t.width * rng.range(0.7f, 1.15f);
  }
}

} // namespace artgen
