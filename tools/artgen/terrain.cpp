/*
 * Paints the layers of a landscape into a Raster, most of them from a crest line: a vector with
 * one y per column, y growing downward. The steps that build a range share one such line, and the
 * solid fill has to go down before shading, snow and trees because it covers what is already
 * there. Fog blends over the existing picture, and water mirrors the rows above the horizon, so
 * whatever should show in the reflection must be painted first.
 */
#include "tools/artgen/terrain.h"

#include "tools/artgen/geometry.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {

std::vector<float> ridgeLine(int width, const RidgeStyle& style, std::uint32_t seed) {
  std::vector<float> line(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float u = (fm::fl(x) + style.xOffset) * style.scale;
    const float smooth = fbm1(u, 5, seed);
    const float sharp = ridged1(u * 0.8f, 5, seed + 1U);
    const float h = fm::mix(smooth, sharp, style.sharpness);
    // Height is subtracted because y grows downward: baseY 100, amplitude 40 and h 0.5 put the
    // crest at row 80.
    line[static_cast<std::size_t>(x)] = style.baseY - h * style.amplitude;
  }
  return line;
}

void fillBelow(Raster& raster, const std::vector<float>& line, Rgb top, Rgb bottom, float depth, Rgb rim,
               float rimWidth) {
  const int w = raster.width() < static_cast<int>(line.size()) ? raster.width() : static_cast<int>(line.size());
  for (int x = 0; x < w; ++x) {
    const float crest = line[static_cast<std::size_t>(x)];
    const int yStart = fm::ifloor(crest) < 0 ? 0 : fm::ifloor(crest);
    for (int y = yStart; y < raster.height(); ++y) {
      // Measured to the pixel's lower edge, so the crest row is covered only in part: a crest at
      // 10.3 gives row 10 a cover of 0.7 and row 11 full cover.
      const float below = fm::fl(y) + 1.0f - crest;
      const float cover = fm::clamp01(below);
      const Rgb c = mix(top, bottom, fm::clamp01(below / depth));
      raster.over(x, y, c, cover);
      // At three rim widths exp(-3) leaves about 5% of the light, so the rest is dropped; testing
      // rimWidth first also keeps the division from meeting zero.
      if (rimWidth > 0.0f && below < rimWidth * 3.0f) {
        const float r = fm::exp(-below / rimWidth) * cover;
        raster.at(x, y) += rim * r;
      }
    }
  }
}

namespace {

// Which way the range's surface faces at (x, y), `down` pixels below its
// crest: 1 toward the light, 0 away, read from the crest's slope a little
// toward the light, so light and shade part along lines slanting down from
// each peak.
float facing(const std::vector<float>& line, int x, float down, bool fromRight) {
  const int last = static_cast<int>(line.size()) - 1;
  const float from = fm::fl(x) + (fromRight ? -0.6f : 0.6f) * down;
  // Samples past either end reuse the end column, so `line` must hold at least one.
  const auto at = [&](float u) { return line[static_cast<std::size_t>(fm::clamp(u, 0.0f, fm::fl(last)))]; };
  // Since y grows downward, a crest whose y increases to the right descends that way and faces
  // right; the sign flips for light from the left.
  const float slope = (at(from + 2.0f) - at(from - 2.0f)) * (fromRight ? 1.0f : -1.0f);
  return fm::smoothstep(-0.25f, 0.35f, slope);
}

} // namespace

void shadeSlopes(Raster& raster, const std::vector<float>& line, Rgb light, float shadow, float depth,
                 bool fromRight) {
  for (int x = 0; x < raster.width() && x < static_cast<int>(line.size()); ++x) {
    const float crest = line[static_cast<std::size_t>(x)];
    for (int y = static_cast<int>(fm::max(0.0f, fm::floor(crest) + 1.0f)); y < raster.height(); ++y) {
      const float down = fm::fl(y) - crest;
      if (down > depth) break;
      const float f = facing(line, x, down, fromRight);
      // Light and shadow both shrink to nothing at `depth`, so the shading has no visible edge
      // where the loop breaks.
      const float fade = 1.0f - down / depth;
      Rgb& p = raster.at(x, y);
      p = p * (1.0f - shadow * (1.0f - f) * fade) + light * (f * fade);
    }
  }
}

void addSnowCaps(Raster& raster, const std::vector<float>& line, const SnowStyle& style, std::uint32_t seed) {
  for (int x = 0; x < raster.width() && x < static_cast<int>(line.size()); ++x) {
    const float crest = line[static_cast<std::size_t>(x)];
    // The snow line wanders, lower in the hollows of the slopes.
    const float edge = style.snowLine + 14.0f * (fbm2(fm::fl(x) * 0.02f, 0.0f, 3, seed) - 0.5f);
    if (crest >= edge) continue;
    for (int y = static_cast<int>(fm::max(0.0f, fm::floor(crest))); fm::fl(y) < edge + 4.0f && y < raster.height();
         ++y) {
      const float down = fm::fl(y) - crest;
      const float top = fm::clamp01(fm::fl(y) + 1.0f - crest);
      // Thinning toward the snow line, and rock in gullies that follow the
      // slopes (noise in coordinates slanted along them, as fine one way as
      // the other, so no stripes).
      const float lower = fm::smoothstep(edge + 4.0f, edge - 6.0f, fm::fl(y));
      const float f = facing(line, x, down, style.fromRight);
      const float u = fm::fl(x) + (style.fromRight ? 0.8f : -0.8f) * down;
      const float rock = fbm2(u * 0.07f, fm::fl(y) * 0.09f, 3, seed + 1U);
      const float snow = lower * fm::smoothstep(0.62f, 0.45f, rock + 0.15f * (1.0f - lower));
      const Rgb colour = mix(style.shade, style.lit, f) * (0.9f + 0.2f * rock);
      raster.over(x, y, colour, top * snow * style.cover);
    }
  }
}

void drawPines(Raster& raster, const std::vector<float>& line, const ForestStyle& style, std::uint32_t seed) {
  // The trees share one generator, so an extra or skipped draw changes the trees after it.
  Rng rng(seed);
  const float w = fm::fl(static_cast<int>(line.size()));
  // Runs one spacing past both ends so that boughs can reach in from the sides. `spacing` must be
  // positive, or x would not advance.
  for (float x = -style.spacing; x < w + style.spacing; x += style.spacing * rng.range(0.5f, 1.5f)) {
    const float hgt = rng.range(style.minHeight, style.maxHeight);
    const int col = static_cast<int>(fm::clamp(x, 0.0f, w - 1.0f));
    const float base = line[static_cast<std::size_t>(col)] + 2.0f;
    if (base > fm::fl(raster.height()) + 1.0f) continue; // no ground here
    const float half = hgt * rng.range(0.18f, 0.26f);
    Path tree;
    tree.addRect(x - hgt * 0.03f - 0.3f, base - hgt * 0.2f, hgt * 0.06f + 0.6f, hgt * 0.2f + 1.0f);
    // Tiers of boughs, each a ragged triangle, narrower toward the top.
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
      const float u = fm::fl(t) / fm::fl(tiers);
      const float bottom = base - hgt * (0.12f + 0.2f * u);
      // Tips below the last tier are lowered by a tenth of the height yet still overlap the tier
      // above: at height 10 the first tier spans 1.2 to 3.5 above the base and the second begins
      // at 1.7.
      const float top = base - hgt * (0.45f + 0.55f * u) + (t == tiers - 1 ? 0.0f : hgt * 0.1f);
      const float spread = half * (1.0f - 0.62f * u) * rng.range(0.85f, 1.15f);
      tree.addPolygon({{x - spread, bottom},
                       {x - spread * 0.35f, bottom - hgt * 0.05f},
                       {x, top},
                       {x + spread * 0.35f, bottom - hgt * 0.05f},
                       {x + spread, bottom}});
    }
    fillPath(raster, tree, style.color);
  }
}

void addFog(Raster& raster, float y, float thickness, Rgb color, float density, std::uint32_t seed, float drift) {
  // Two thicknesses from the centre the profile is exp(-4), under 2%, so rows beyond that are
  // skipped.
  const int y0 = fm::ifloor(y - thickness * 2.0f) < 0 ? 0 : fm::ifloor(y - thickness * 2.0f);
  for (int py = y0; py < raster.height() && fm::fl(py) < y + thickness * 2.0f; ++py) {
    const float dy = (fm::fl(py) - y) / thickness;
    const float profile = fm::exp(-dy * dy);
    for (int x = 0; x < raster.width(); ++x) {
      const float n = fbm2((fm::fl(x) + drift) * 0.012f, fm::fl(py) * 0.05f, 4, seed);
      const float d = profile * fm::smoothstep(0.25f, 0.8f, n) * density;
      Rgb& p = raster.at(x, py);
      p = mix(p, color, fm::clamp01(d));
    }
  }
}

void reflectWater(Raster& raster, int horizon, const WaterStyle& style, std::uint32_t seed) {
  const int h = raster.height();
  // Read from a copy of the rows above the water.
  const Raster source = raster;
  // The extra 1 keeps the divisor above zero when the horizon equals h; with h 100 and horizon 60,
  // depth runs 1 to 40 over a span of 41.
  const float span = fm::fl(h - horizon + 1);
  for (int y = horizon; y < h; ++y) {
    const float depth = fm::fl(y - horizon + 1);
    const float perspective = depth / span; // 0 near the horizon, 1 at the bottom
    // Waves: long and flat far off, larger close by.
    const float waveScale = 0.15f + perspective;
    for (int x = 0; x < raster.width(); ++x) {
      const float waves = fbm2(fm::fl(x) * 0.012f / waveScale, depth * 0.6f / waveScale + style.phase, 3, seed);
      const float wobble = (waves - 0.5f) * style.ripple * (0.5f + 1.5f * perspective);
      // At waves 0.5 a pixel reads as far above the horizon as it lies below it; at waves 0.7 and
      // depth 10 it reads 10.5 rows up. Reads past the top are held at row 0.
      const float sy = fm::fl(horizon) - depth * (1.0f + 0.25f * (waves - 0.5f));
      const Rgb mirrored = source.sampleBilinear(fm::fl(x) + wobble, fm::max(sy, 0.0f));
      const float fresnel = style.darkening * (1.0f - 0.4f * perspective);
      Rgb c = mirrored * style.tint * fresnel;
      if (style.glitter > 0.0f) {
        const float crest = fm::smoothstep(0.62f, 0.78f, waves);
        c += mirrored * (crest * style.glitter);
      }
      raster.at(x, y) = c;
    }
  }
  if (style.streaks <= 0.0f) return;
  // Each light's glitter path: carried down its column, fading, broken by the wave rows.
  for (int x = 0; x < raster.width(); ++x) {
    Rgb carry{};
    for (int y = horizon; y < h; ++y) {
      const Rgb& p = raster.at(x, y);
      // Each channel keeps the brightest value met so far, then loses 6% a row, halving in about
      // 11 rows. The pixel is read before its own streak is added, so streaks never feed
      // themselves.
      if (luma(p) > 0.12f) carry = Rgb{fm::max(carry.r, p.r), fm::max(carry.g, p.g), fm::max(carry.b, p.b)};
      carry *= 0.94f;
      const float depth = fm::fl(y - horizon + 1);
      const float rows = fbm2(fm::fl(x) * 0.08f, depth * 0.9f / (0.2f + depth / span), 2, seed + 17U);
      raster.at(x, y) += carry * (style.streaks * fm::smoothstep(0.45f, 0.7f, rows));
    }
  }
}

} // namespace artgen
