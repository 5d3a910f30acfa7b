/*
 * Rectangles and lines each have one template that clips the shape to the raster and hands the
 * touched pixels, with a weight, to a callback. The add and paint versions share that geometry and
 * differ in how they blend, so a change to a template moves both. Limbs go another way: they
 * become polygons in a Path, which the caller fills later.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>

namespace artgen {
namespace {

// Calls f(x, y, coverage) for the pixels of [x0, x1) × [y0, y1).
template <class F>
void coverRect(const Raster& raster, float x0, float y0, float x1, float y1, F&& f) {
  // Clipping in floats keeps the partial coverage of the edges right. From x 2.25 to 4.5, pixel 2
  // gets 0.75, pixel 3 gets 1 and pixel 4 gets 0.5.
  x0 = fm::max(x0, 0.0f);
  y0 = fm::max(y0, 0.0f);
  x1 = fm::min(x1, fm::fl(raster.width()));
  y1 = fm::min(y1, fm::fl(raster.height()));
  if (x1 <= x0 || y1 <= y0) return;
  const int ix0 = fm::ifloor(x0);
  const int iy0 = fm::ifloor(y0);
  // A right edge clipped to the raster floors to its width, one past the last column, hence the
  // min.
  const int ix1 = std::min(raster.width() - 1, fm::ifloor(x1));
  const int iy1 = std::min(raster.height() - 1, fm::ifloor(y1));
  for (int y = iy0; y <= iy1; ++y) {
    const float cy = fm::min(y1, fm::fl(y + 1)) - fm::max(y0, fm::fl(y));
    if (cy <= 0.0f) continue;
    for (int x = ix0; x <= ix1; ++x) {
      const float cx = fm::min(x1, fm::fl(x + 1)) - fm::max(x0, fm::fl(x));
      if (cx > 0.0f) f(x, y, cx * cy);
    }
  }
}

} // namespace

void fillRect(Raster& raster, float x0, float y0, float x1, float y1, Rgb color, float opacity) {
  coverRect(raster, x0, y0, x1, y1, [&](int x, int y, float c) { raster.over(x, y, color, c * opacity); });
}

void addRect(Raster& raster, float x0, float y0, float x1, float y1, Rgb color) {
  coverRect(raster, x0, y0, x1, y1, [&](int x, int y, float c) { raster.at(x, y) += color * c; });
}

namespace {

// Calls f(x, y, weight) for the pixels near the segment a-b, weight falling
// smoothly to 0 at `width` / 2 from it, scaled by t along it when `taper`.
template <class F>
void coverLine(const Raster& raster, Vec2 a, Vec2 b, float width, bool taper, F&& f) {
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  const float reach = width * 1.5f + 1.0f;
  const int x0 = std::max(0, fm::ifloor(fm::min(a.x, b.x) - reach));
  const int x1 = std::min(raster.width() - 1, fm::ifloor(fm::max(a.x, b.x) + reach));
  const int y0 = std::max(0, fm::ifloor(fm::min(a.y, b.y) - reach));
  const int y1 = std::min(raster.height() - 1, fm::ifloor(fm::max(a.y, b.y) + reach));
  // The weight below reaches 0 at sqrt(width² + 0.2) from the segment, about 2.05 pixels for width
  // 2, which is well inside `reach`. The 0.05 keeps this finite at width 0.
  const float inv = 1.0f / (width * width * 0.25f + 0.05f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{fm::fl(x) + 0.5f - a.x, fm::fl(y) + 0.5f - a.y};
      // Clamping t rounds off both ends. Coincident points give t = 0: a plain dot, or nothing at
      // all when tapered.
      const float t = len2 > 0.0f ? fm::clamp01((p.x * d.x + p.y * d.y) / len2) : 0.0f;
      const float ex = p.x - d.x * t;
      const float ey = p.y - d.y * t;
      const float q = 1.0f - (ex * ex + ey * ey) * inv * 0.25f;
      if (q <= 0.0f) continue;
      f(x, y, q * q * (taper ? t : 1.0f));
    }
}

} // namespace

void addLine(Raster& raster, Vec2 a, Vec2 b, float width, Rgb color, bool taper) {
  coverLine(raster, a, b, width, taper, [&](int x, int y, float k) { raster.at(x, y) += color * k; });
}

void paintLine(Raster& raster, Vec2 a, Vec2 b, float width, Rgb color, float opacity) {
  coverLine(raster, a, b, width, false, [&](int x, int y, float k) { raster.over(x, y, color, k * opacity); });
}

void addCapsule(Path& path, Vec2 a, Vec2 b, float radiusA, float radiusB) {
  Vec2 d = b - a;
  const float len = length(d);
  // Coincident centres have no direction, so +x stands in and the division by zero is avoided.
  d = len > 0.0f ? d * (1.0f / len) : Vec2{1.0f, 0.0f};
  const float base = fm::atan2(d.y, d.x);
  constexpr int kHalf = 10;
  Contour c;
  c.reserve(2 * kHalf + 2);
  // Each end gives 11 points over half a turn. The near end starts at the angle where this one
  // stops, so the outline keeps turning one way.
  for (int i = 0; i <= kHalf; ++i) { // round the far end
    const float angle = base - fm::kPi / 2.0f + fm::kPi * fm::fl(i) / fm::fl(kHalf);
    c.push_back({b.x + radiusB * fm::cos(angle), b.y + radiusB * fm::sin(angle)});
  }
  for (int i = 0; i <= kHalf; ++i) { // and the near end
    const float angle = base + fm::kPi / 2.0f + fm::kPi * fm::fl(i) / fm::fl(kHalf);
    c.push_back({a.x + radiusA * fm::cos(angle), a.y + radiusA * fm::sin(angle)});
  }
  path.addPolygon(c);
}

} // namespace artgen
