#include "tools/artgen/light.h"

#include <algorithm>

#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {

void addGlow(Canvas& canvas, Vec2 centre, float radius, Rgb color) {
  if (radius <= 0.0f) return;
  const int x0 = std::max(0, fm::ifloor(centre.x - radius));
  const int x1 = std::min(canvas.width() - 1, fm::ifloor(centre.x + radius) + 1);
  const int y0 = std::max(0, fm::ifloor(centre.y - radius));
  const int y1 = std::min(canvas.height() - 1, fm::ifloor(centre.y + radius) + 1);
  const float inv = 1.0f / (radius * radius);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = fm::fl(x) + 0.5f - centre.x;
      const float dy = fm::fl(y) + 0.5f - centre.y;
      const float q = 1.0f - (dx * dx + dy * dy) * inv;
      if (q > 0.0f) canvas.at(x, y) += color * (q * q * q);
    }
}

void addHalo(Canvas& canvas, Vec2 centre, float radius, Rgb color, float power) {
  const float inv = 1.0f / (radius * radius);
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float dx = fm::fl(x) + 0.5f - centre.x;
    const float dy = fm::fl(y) + 0.5f - centre.y;
    const float q = 1.0f + (dx * dx + dy * dy) * inv;
    const float f = power == 1.0f ? 1.0f / q : fm::pow(q, -power);
    p += color * f;
  });
}

void addRays(Canvas& canvas, Vec2 centre, float reach, Rgb color, std::uint32_t seed, float spokes,
             float sharpness) {
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float dx = fm::fl(x) + 0.5f - centre.x;
    const float dy = fm::fl(y) + 0.5f - centre.y;
    const float d = fm::sqrt(dx * dx + dy * dy);
    const float angle = fm::atan2(dy, dx) / fm::kTau + 0.5f;  // [0, 1]
    // Wrap the angular noise so the seam at ±pi does not show.
    const float a = angle * spokes;
    const float n0 = fbm1(a, 3, seed);
    const float n1 = fbm1(a - spokes, 3, seed);
    const float n = fm::mix(n0, n1, angle);
    const float shaft = fm::pow(fm::clamp01(n * 1.4f - 0.2f), sharpness);
    const float fall = 1.0f / (1.0f + d / reach * 4.0f) * fm::clamp01(1.0f - d / (reach * 2.0f));
    p += color * (shaft * fall);
  });
}

void addStreak(Canvas& canvas, Vec2 centre, float halfLength, float thickness, Rgb color) {
  const int y0 = std::max(0, fm::ifloor(centre.y - thickness * 3.0f));
  const int y1 = std::min(canvas.height() - 1, fm::ifloor(centre.y + thickness * 3.0f) + 1);
  for (int y = y0; y <= y1; ++y) {
    const float dy = (fm::fl(y) + 0.5f - centre.y) / thickness;
    const float vertical = fm::exp(-dy * dy);
    for (int x = 0; x < canvas.width(); ++x) {
      const float dx = fm::abs(fm::fl(x) + 0.5f - centre.x) / halfLength;
      if (dx >= 1.0f) continue;
      const float along = (1.0f - dx) * (1.0f - dx);
      canvas.at(x, y) += color * (vertical * along);
    }
  }
}

void addSparkle(Canvas& canvas, Vec2 centre, float size, Rgb color) {
  addGlow(canvas, centre, size * 0.5f, color);
  const int reach = static_cast<int>(size * 2.0f);
  for (int i = -reach; i <= reach; ++i) {
    const float f = 1.0f - fm::abs(fm::fl(i)) / fm::fl(reach + 1);
    const Rgb c = color * (f * f * 0.6f);
    canvas.addSplat(centre.x + fm::fl(i), centre.y, c);
    canvas.addSplat(centre.x, centre.y + fm::fl(i), c);
  }
}

void bloom(Canvas& canvas, float threshold, int radius, float strength) {
  Mask r(canvas.width(), canvas.height());
  Mask g(canvas.width(), canvas.height());
  Mask b(canvas.width(), canvas.height());
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float over = luma(p) - threshold;
    if (over <= 0.0f) return;
    const float k = over / fm::max(luma(p), 1e-4f);
    r.at(x, y) = p.r * k;
    g.at(x, y) = p.g * k;
    b.at(x, y) = p.b * k;
  });
  blur(r, radius);
  blur(g, radius);
  blur(b, radius);
  forEachPixel(canvas, [&](int x, int y, Rgb& p) { p += Rgb{r.at(x, y), g.at(x, y), b.at(x, y)} * strength; });
}

void vignette(Canvas& canvas, float strength, float exponent) {
  const float cx = fm::fl(canvas.width()) * 0.5f;
  const float cy = fm::fl(canvas.height()) * 0.5f;
  const float norm = 1.0f / (cx * cx + cy * cy);
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float dx = fm::fl(x) + 0.5f - cx;
    const float dy = fm::fl(y) + 0.5f - cy;
    const float d2 = (dx * dx + dy * dy) * norm;  // 1 in the corners
    const float v = exponent == 2.0f ? d2 : fm::pow(d2, exponent * 0.5f);
    p *= fm::clamp01(1.0f - strength * v);
  });
}

void grain(Canvas& canvas, float amount, std::uint32_t seed) {
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float n = (unitFloat(hash2(x, y, seed)) - 0.5f) * amount;
    // Grain shows most in the mid-tones, as on film.
    const float l = fm::clamp01(luma(p));
    const float w = 0.35f + 2.6f * l * (1.0f - l);
    p += Rgb{n, n, n} * w;
    p.r = fm::max(p.r, 0.0f);
    p.g = fm::max(p.g, 0.0f);
    p.b = fm::max(p.b, 0.0f);
  });
}

void grade(Canvas& canvas, Rgb lift, Rgb gain) {
  forEachPixel(canvas, [&](int, int, Rgb& p) {
    p = Rgb{lift.r + p.r * (1.0f - lift.r), lift.g + p.g * (1.0f - lift.g), lift.b + p.b * (1.0f - lift.b)} * gain;
  });
}

}  // namespace artgen
