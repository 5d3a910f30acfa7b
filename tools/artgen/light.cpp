/*
 * Adds light to a raster and gives it its finish. Glows, halos, rays, streaks, sparkles, bokeh and
 * rim light add colour to what is already there, so overlapping lights build up. Bloom, blur,
 * vignette, grain and grade work from the picture as it stands, so their place in the order of
 * calls changes the result. Distances are mostly measured from pixel centres, hence the recurring
 * + 0.5.
 */
#include "tools/artgen/light.h"

#include <algorithm>
#include <vector>

#include "tools/artgen/field.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {

// Brightness is (1 - d²/r²) cubed, which needs no square root and flattens out to zero at the
// radius, so no rim shows: at half the radius it is 0.75³, about 0.42. The box is clipped to the
// raster, so the centre may lie outside the picture.
void addGlow(Raster& raster, Vec2 centre, float radius, Rgb color) {
  if (radius <= 0.0f) return;
  const int x0 = std::max(0, fm::ifloor(centre.x - radius));
  const int x1 = std::min(raster.width() - 1, fm::ifloor(centre.x + radius) + 1);
  const int y0 = std::max(0, fm::ifloor(centre.y - radius));
  const int y1 = std::min(raster.height() - 1, fm::ifloor(centre.y + radius) + 1);
  const float inv = 1.0f / (radius * radius);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = fm::fl(x) + 0.5f - centre.x;
      const float dy = fm::fl(y) + 0.5f - centre.y;
      const float q = 1.0f - (dx * dx + dy * dy) * inv;
      if (q > 0.0f) raster.at(x, y) += color * (q * q * q);
    }
}

// With power 1 the light falls to half at the radius and to a fifth at twice the radius. It never
// reaches zero, so the whole raster is visited. The radius must not be zero, as it is divided by.
void addHalo(Raster& raster, Vec2 centre, float radius, Rgb color, float power) {
  const float inv = 1.0f / (radius * radius);
  const auto falloff = [&](float x, float y) {
    const float dx = x + 0.5f - centre.x;
    const float dy = y + 0.5f - centre.y;
    const float q = 1.0f + (dx * dx + dy * dy) * inv;
    return power == 1.0f ? 1.0f / q : fm::pow(q, -power);
  };
  // Power 1 needs no pow and is cheap enough per pixel; a small halo changes too quickly for the
  // coarse grid below.
  if (power == 1.0f || radius < 8.0f) {
    forEachPixel(raster, [&](int x, int y, Rgb& p) { p += color * falloff(fm::fl(x), fm::fl(y)); });
    return;
  }
  // Wide and smooth: worked out on a coarse grid.
  const Field field(raster.width(), raster.height(), 2, falloff);
  forEachPixel(raster, [&](int x, int y, Rgb& p) { p += color * field.at(x, y); });
}

void addRays(Raster& raster, Vec2 centre, float reach, Rgb color, std::uint32_t seed, float spokes,
             float sharpness) {
  // The shafts' brightness by angle, in a table; the noise wraps around so the
  // seam at ±pi does not show.
  constexpr int kSteps = 1024;
  // One entry more than the steps, so that interpolation can read entry i + 1.
  std::vector<float> shafts(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = fm::fl(i) / fm::fl(kSteps);
    const float a = angle * spokes;
    // At angle 0 this is the noise at 0, and at angle 1 it is the noise at spokes - spokes, again
    // 0, so both ends of the table match.
    const float n = fm::mix(fbm1(a, 3, seed), fbm1(a - spokes, 3, seed), angle);
    // Stretches the contrast: noise below about 0.14 turns black and above about 0.86 full white.
    // A higher sharpness then narrows the shafts.
    shafts[static_cast<std::size_t>(i)] = fm::pow(fm::clamp01(n * 1.4f - 0.2f), sharpness);
  }
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float dx = fm::fl(x) + 0.5f - centre.x;
    const float dy = fm::fl(y) + 0.5f - centre.y;
    const float d = fm::sqrt(dx * dx + dy * dy);
    const float at = (fm::atan2(dy, dx) / fm::kTau + 0.5f) * fm::fl(kSteps); // [0, kSteps]
    // An angle of exactly pi gives at = kSteps; the limit keeps i + 1 inside the table.
    const int i = std::min(kSteps - 1, static_cast<int>(at));
    const float shaft =
        fm::mix(shafts[static_cast<std::size_t>(i)], shafts[static_cast<std::size_t>(i) + 1], at - fm::fl(i));
    // At d = reach this is 1/5 × 1/2 = 0.1, and from twice the reach on it is zero.
    const float fall = 1.0f / (1.0f + d / reach * 4.0f) * fm::clamp01(1.0f - d / (reach * 2.0f));
    p += color * (shaft * fall);
  });
}

void addStreak(Raster& raster, Vec2 centre, float halfLength, float thickness, Rgb color) {
  // Three thicknesses out the profile is exp(-9), about 0.0001, so cutting the rows there leaves
  // no visible edge.
  const int y0 = std::max(0, fm::ifloor(centre.y - thickness * 3.0f));
  const int y1 = std::min(raster.height() - 1, fm::ifloor(centre.y + thickness * 3.0f) + 1);
  for (int y = y0; y <= y1; ++y) {
    const float dy = (fm::fl(y) + 0.5f - centre.y) / thickness;
    const float vertical = fm::exp(-dy * dy);
    for (int x = 0; x < raster.width(); ++x) {
      const float dx = fm::abs(fm::fl(x) + 0.5f - centre.x) / halfLength;
      if (dx >= 1.0f) continue;
      const float along = (1.0f - dx) * (1.0f - dx);
      raster.at(x, y) += color * (vertical * along);
    }
  }
}

// A small glow with a cross of fading arms: size 4 gives a glow of radius 2 and arms 8 pixels
// long. Both arms include i = 0, so the middle gets 1.2 times the colour on top of the glow.
void addSparkle(Raster& raster, Vec2 centre, float size, Rgb color) {
  addGlow(raster, centre, size * 0.5f, color);
  const int reach = static_cast<int>(size * 2.0f);
  for (int i = -reach; i <= reach; ++i) {
    const float f = 1.0f - fm::abs(fm::fl(i)) / fm::fl(reach + 1);
    const Rgb c = color * (f * f * 0.6f);
    raster.addSplat(centre.x + fm::fl(i), centre.y, c);
    raster.addSplat(centre.x, centre.y + fm::fl(i), c);
  }
}

void bloom(Raster& raster, float threshold, int radius, float strength) {
  // The bright parts, at half size (a soft glow loses nothing by it).
  const int w = (raster.width() + 1) / 2;
  const int h = (raster.height() + 1) / 2;
  Mask r(w, h);
  Mask g(w, h);
  Mask b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const Rgb p = raster.sample(2 * x + i, 2 * y + j);
          const float l = luma(p);
          // Keeps the hue and leaves just the excess brightness: with threshold 0.7, a luma of 1
          // contributes 0.3. Light therefore starts from zero at the threshold instead of jumping
          // in.
          if (l > threshold) sum += p * ((l - threshold) / l);
        }
      r.at(x, y) = sum.r * 0.25f;
      g.at(x, y) = sum.g * 0.25f;
      b.at(x, y) = sum.b * 0.25f;
    }
  // The radius is given in full-size pixels, so it is halved for this grid, but never below 1.
  const int half = std::max(1, (radius + 1) / 2);
  blur(r, half);
  blur(g, half);
  blur(b, half);
  // Back up to full size: pixel x sits at (x - 0.5) / 2 in the half-size grid.
  for (int y = 0; y < raster.height(); ++y) {
    const int y0 = std::max(0, (y - 1) / 2);
    const int y1 = std::min(h - 1, y0 + 1);
    const float ty = y == 0 ? 0.0f : ((y % 2 == 1) ? 0.25f : 0.75f);
    for (int x = 0; x < raster.width(); ++x) {
      // Pixel 3 sits at 1.25, so x0 = 1 and tx = 0.25; pixel 4 sits at 1.75, so x0 = 1 and tx =
      // 0.75. Pixel 0 would fall at -0.25 and is held to cell 0.
      const int x0 = std::max(0, (x - 1) / 2);
      const int x1 = std::min(w - 1, x0 + 1);
      const float tx = x == 0 ? 0.0f : ((x % 2 == 1) ? 0.25f : 0.75f);
      const auto lerp2 = [&](const Mask& m) {
        return fm::mix(fm::mix(m.at(x0, y0), m.at(x1, y0), tx), fm::mix(m.at(x0, y1), m.at(x1, y1), tx), ty);
      };
      raster.at(x, y) += Rgb{lerp2(r), lerp2(g), lerp2(b)} * strength;
    }
  }
}

// Splits the picture into three masks because blur works on one channel at a time, then overwrites
// the pixels with the result.
void blurCanvas(Raster& raster, int radius) {
  Mask r(raster.width(), raster.height());
  Mask g(raster.width(), raster.height());
  Mask b(raster.width(), raster.height());
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    r.at(x, y) = p.r;
    g.at(x, y) = p.g;
    b.at(x, y) = p.b;
  });
  blur(r, radius);
  blur(g, radius);
  blur(b, radius);
  forEachPixel(raster, [&](int x, int y, Rgb& p) { p = {r.at(x, y), g.at(x, y), b.at(x, y)}; });
}

void addBokeh(Raster& raster, Vec2 centre, float radius, Rgb color) {
  const int x0 = std::max(0, fm::ifloor(centre.x - radius - 1.0f));
  const int x1 = std::min(raster.width() - 1, fm::ifloor(centre.x + radius + 1.0f));
  const int y0 = std::max(0, fm::ifloor(centre.y - radius - 1.0f));
  const int y1 = std::min(raster.height() - 1, fm::ifloor(centre.y + radius + 1.0f));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = fm::fl(x) + 0.5f - centre.x;
      const float dy = fm::fl(y) + 0.5f - centre.y;
      const float d = fm::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1.0f) continue;
      // Flat inside, a slightly brighter rim, a soft edge.
      const float body = 0.75f + 0.25f * d * d;
      // Fades over the last 1.4 pixels or so, whatever the radius, so large discs stay as crisp as
      // small ones.
      const float edge = fm::clamp01((1.0f - d) * radius * 0.7f);
      raster.at(x, y) += color * (body * edge);
    }
}

// Lights a covered pixel by how uncovered the mask is at the offset (dx, dy), which therefore
// points towards the light. An offset of (2, 0) lights a band about two pixels wide along
// right-hand edges.
void addRimLight(Raster& raster, const Mask& mask, float dx, float dy, Rgb color) {
  for (int y = 0; y < mask.height() && y < raster.height(); ++y)
    for (int x = 0; x < mask.width() && x < raster.width(); ++x) {
      const float m = mask.at(x, y);
      if (m <= 0.0f) continue;
      const float outside = 1.0f - mask.bilinear(fm::fl(x) + dx, fm::fl(y) + dy);
      if (outside > 0.0f) raster.at(x, y) += color * (m * outside);
    }
}

void vignette(Raster& raster, float strength, float exponent) {
  const float cx = fm::fl(raster.width()) * 0.5f;
  const float cy = fm::fl(raster.height()) * 0.5f;
  const float norm = 1.0f / (cx * cx + cy * cy);
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float dx = fm::fl(x) + 0.5f - cx;
    const float dy = fm::fl(y) + 0.5f - cy;
    const float d2 = (dx * dx + dy * dy) * norm; // 1 in the corners
    // The exponent applies to the distance, but d2 is already squared, hence the half; an exponent
    // of 2 needs no pow.
    const float v = exponent == 2.0f ? d2 : fm::pow(d2, exponent * 0.5f);
    // Strength 0.8 leaves a fifth of the light in the corners; the clamp turns strengths above 1
    // into black, not negative light.
    p *= fm::clamp01(1.0f - strength * v);
  });
}

void grain(Raster& raster, float amount, std::uint32_t seed) {
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    // Hashing position and seed makes the noise repeatable, whatever order the pixels are visited
    // in.
    const float n = (unitFloat(hash2(x, y, seed)) - 0.5f) * amount;
    // Grain shows most in the mid-tones, as on film.
    const float l = fm::clamp01(luma(p));
    // The weight is 1 at luma 0.5 and 0.35 at both black and white.
    const float w = 0.35f + 2.6f * l * (1.0f - l);
    p += Rgb{n, n, n} * w;
    // Noise can be negative and would push dark pixels below zero.
    p.r = fm::max(p.r, 0.0f);
    p.g = fm::max(p.g, 0.0f);
    p.b = fm::max(p.b, 0.0f);
  });
}

void grade(Raster& raster, Rgb lift, Rgb gain) {
  forEachPixel(raster, [&](int, int, Rgb& p) {
    p = Rgb{lift.r + p.r * (1.0f - lift.r), lift.g + p.g * (1.0f - lift.g), lift.b + p.b * (1.0f - lift.b)} * gain;
  });
}

} // namespace artgen
