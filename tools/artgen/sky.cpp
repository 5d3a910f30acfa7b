/*
 * Each function lays one layer on the picture so far, so the order of calls matters. The vertical
 * ramp overwrites everything and has to come first; stars, nebulae and auroras only add light;
 * clouds and the moon's disc cover what lies behind them. Patterns come from the seed alone, and
 * the offsets and drifts slide the same pattern along, which keeps the frames of a run consistent.
 */
#include "tools/artgen/sky.h"

#include "tools/artgen/field.h"
#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {

// Rows outside y0..y1 are written too, with a gradient position below 0 or above 1. y0 and y1 must
// differ.
void fillVertical(Raster& raster, const Gradient& gradient, float y0, float y1) {
  for (int y = 0; y < raster.height(); ++y) {
    const Rgb c = gradient((fm::fl(y) + 0.5f - y0) / (y1 - y0));
    for (int x = 0; x < raster.width(); ++x) raster.at(x, y) = c;
  }
}

void addStars(Raster& raster, std::uint32_t seed, int count, float maxY, float brightness, float twinkle,
              float xOffset) {
  Rng rng(seed);
  const float w = fm::fl(raster.width());
  for (int i = 0; i < count; ++i) {
    // Five draws per star, made whatever its brightness, so changing the twinkle or offset never
    // reshuffles the sky.
    const float x = rng.range(0.0f, w);
    const float yt = rng.unit();
    // Squaring puts half the stars in the top quarter of the range.
    const float y = yt * yt * maxY; // thicker high up
    const float size = rng.unit();
    const float hue = rng.unit();
    const float phase = rng.range(0.0f, fm::kTau);
    const float fade = 1.0f - fm::smoothstep(0.6f, 1.0f, y / maxY);
    const float flicker = 0.75f + 0.25f * fm::sin(phase + twinkle * (2.0f + hue * 3.0f));
    // The fourth power makes bright stars rare: size 0.5 gives 0.06. A glow needs a size above
    // about 0.86, a sparkle above about 0.96.
    const float power = size * size * size * size;
    const Rgb tint = hue < 0.3f ? Rgb{0.75f, 0.85f, 1.0f} : (hue > 0.85f ? Rgb{1.0f, 0.85f, 0.7f} : Rgb{1, 1, 1});
    const Rgb c = tint * (brightness * fade * flicker * (0.15f + 0.85f * power));
    // Stars pushed off one side come back on the other: at width 240, x 230 with offset 20 lands
    // on 10.
    const float px = fm::fract((x + xOffset) / w) * w;
    raster.addSplat(px, y, c);
    if (power > 0.55f) addGlow(raster, {px, y}, 2.5f + 3.0f * power, c * 0.35f);
    if (power > 0.85f) addSparkle(raster, {px, y}, 3.0f, c * 0.5f);
  }
}

void addNebula(Raster& raster, std::uint32_t seed, const NebulaStyle& style, Vec2 drift) {
  // The finest octave repeats every few pixels; a coarse grid plus the film grain
  // over it reads the same.
  const int step = style.scale < 0.03f ? 3 : 2;
  const Field density(raster.width(), raster.height(), step, [&](float x, float y) {
    const float u = (x + drift.x) * style.scale;
    const float v = (y + drift.y) * style.scale;
    // Two noise fields bend the coordinates of the third, which turns round blobs into wisps.
    const float wx = fbm2(u + 3.1f, v, 3, seed + 7U);
    const float wy = fbm2(u, v + 7.7f, 3, seed + 9U);
    const float n = fbm2(u + wx * 1.8f, v + wy * 1.8f, 5, seed);
    // Noise below about 0.19 becomes empty sky and above about 0.93 full density.
    const float d = fm::clamp01(n * 1.35f - 0.25f);
    return style.contrast == 2.0f ? d * d : fm::pow(d, style.contrast);
  });
  // Half the frequency and a coarser grid: colour changes more slowly than density.
  const Field hue(raster.width(), raster.height(), 8, [&](float x, float y) {
    return fm::smoothstep(
        0.3f, 0.7f,
        fbm2((x + drift.x) * style.scale * 0.5f + 11.0f, (y + drift.y) * style.scale * 0.5f, 2, seed + 3U));
  });
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float d = density.at(x, y);
    if (d <= 0.0f) return;
    p += mix(style.colorA, style.colorB, hue.at(x, y)) * (d * style.strength);
  });
}

void addClouds(Raster& raster, std::uint32_t seed, const CloudStyle& style, float drift) {
  const float h = fm::fl(raster.height());
  // The band fades over a quarter of its height. For 0.15 to 0.55 that is 0.1, so rows from 0.05
  // to 0.65 of the height are visited.
  const float soft = (style.bottom - style.top) * 0.25f;
  const int y0 = static_cast<int>((style.top - soft) * h);
  const int y1 = static_cast<int>((style.bottom + soft) * h) + 1;
  const Field noise(raster.width(), raster.height(), 2, [&](float x, float y) {
    return fbm2((x + drift) * style.scale / style.stretch, y * style.scale, 5, seed);
  });
  for (int y = y0 < 0 ? 0 : y0; y < y1 && y < raster.height(); ++y) {
    const float band = fm::band(fm::fl(y) / h, style.top, style.bottom, soft);
    for (int x = 0; x < raster.width(); ++x) {
      const float n = noise.at(x, y);
      // With cover 0.4 and softness 0.2, density rises from 0 at noise 0.4 to full at 0.8.
      const float threshold = 1.0f - style.cover;
      const float density = fm::smoothstep(threshold - style.softness, threshold + style.softness, n) * band;
      if (density <= 0.0f) continue;
      // Thin edges catch the light.
      const float edge = density * (1.0f - density) * 4.0f;
      Rgb& p = raster.at(x, y);
      p = mix(p, style.color, density * 0.92f);
      p += style.edgeLight * (edge * 0.6f);
    }
  }
}

void addMoon(Raster& raster, Vec2 centre, float radius, Rgb color, float halo, std::uint32_t seed) {
  // The halo goes first, so that the disc covers its middle.
  addHalo(raster, centre, radius * 1.6f, color * (halo * 0.35f), 1.4f);
  const int x0 = fm::ifloor(centre.x - radius - 2.0f);
  const int x1 = fm::ifloor(centre.x + radius + 2.0f);
  const int y0 = fm::ifloor(centre.y - radius - 2.0f);
  const int y1 = fm::ifloor(centre.y + radius + 2.0f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (!raster.contains(x, y)) continue;
      const float dx = (fm::fl(x) + 0.5f - centre.x) / radius;
      const float dy = (fm::fl(y) + 0.5f - centre.y) / radius;
      const float d = fm::sqrt(dx * dx + dy * dy);
      // (1 - d) * radius is the depth inside the rim in pixels, so the edge blends over one pixel,
      // with half coverage on the rim itself.
      const float cover = fm::clamp01((1.0f - d) * radius + 0.5f);
      if (cover <= 0.0f) continue;
      // Sampled in units of the radius from the centre, so the markings travel and scale with the
      // moon.
      const float mottle = fbm2(dx * 2.5f + 5.0f, dy * 2.5f, 4, seed);
      const float limb = 0.75f + 0.25f * fm::sqrt(fm::clamp01(1.0f - d * d));
      const float face = (0.72f + 0.45f * mottle) * limb;
      raster.over(x, y, color * face, cover);
    }
}

void addAurora(Raster& raster, std::uint32_t seed, Rgb low, Rgb high, float baseY, float height, float strength,
               float xOffset) {
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float wx = fm::fl(x) + xOffset;
    const float u = wx * 0.006f;
    // The curtain's lower edge wanders and folds; rays rise from it.
    const float edge = baseY + (fbm1(u * 1.5f, 3, seed) - 0.5f) * height * 0.6f;
    const float above = (edge - fm::fl(y)) / height; // 0 at the edge, 1 at the top of the curtain
    if (above < -0.6f || above > 1.3f) return;
    // The noise runs about nine times faster across than down, which draws it out into steep rays.
    const float rays = 0.35f + 1.3f * fm::pow(fbm1(wx * 0.11f + fm::fl(y) * 0.012f, 3, seed + 5U), 2.0f);
    // Light comes in quickly at the foot and dies away upward, to about 9% at the top of the
    // curtain.
    const float body = fm::smoothstep(-0.12f, 0.06f, above) * fm::exp(-fm::max(above, 0.0f) * 2.4f);
    // A diffuse glow under the curtain, so its foot has no hard line.
    const float under = 0.25f * fm::exp(fm::min(above, 0.0f) * 7.0f) * (1.0f - fm::smoothstep(0.0f, 0.3f, above));
    const float folds = 0.35f + 0.65f * fm::smoothstep(0.25f, 0.75f, fbm1(u * 4.0f, 3, seed + 11U));
    p += mix(low, high, fm::clamp01(above * 1.1f)) * ((body * rays + under) * folds * strength);
  });
}

} // namespace artgen
