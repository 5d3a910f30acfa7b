/*
 * Draws a bolt by splitting a line at displaced midpoints: addLightning seeds one generator, and
 * bolt recurses until depth runs out and adds two lines for each piece. The generator is shared by
 * reference through the whole recursion, so the order of the calls and draws decides the shape.
 */
#include "tools/artgen/lightning.h"

#include <vector>

#include "tools/artgen/light.h"
#include "tools/artgen/random.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

// Splits the segment at a displaced midpoint, again and again; now and then a
// branch leaves from a midpoint and fades.
void bolt(Raster& c, Vec2 a, Vec2 b, float width, Rgb color, Rng& rng, int depth) {
  if (depth == 0) {
    addLine(c, a, b, width * 4.0f, color * 0.12f);
    addLine(c, a, b, width, color);
    return;
  }
  const Vec2 d = b - a;
  const float len = length(d);
  const Vec2 normal{-d.y / fm::max(len, 1e-3f), d.x / fm::max(len, 1e-3f)};
  const Vec2 mid = lerp(a, b, 0.5f) + normal * (rng.range(-0.22f, 0.22f) * len);
  bolt(c, a, mid, width, color, rng, depth - 1);
  bolt(c, mid, b, width, color, rng, depth - 1);
  // Only depths of 3 and up branch, so depth - 2 stays at 1 or more and cannot step past the stop
  // at 0.
  if (depth >= 3 && rng.chance(0.35f)) {
    const Vec2 branch = mid + Vec2{d.x * 0.5f + normal.x * len * rng.range(-0.5f, 0.5f),
                                   d.y * 0.5f + normal.y * len * rng.range(-0.5f, 0.5f)};
    bolt(c, mid, branch, width * 0.6f, color * 0.55f, rng, depth - 2);
  }
}

} // namespace

void addLightning(Raster& raster, Vec2 from, Vec2 to, Rgb color, std::uint32_t seed, int depth) {
  Rng rng(seed);
  bolt(raster, from, to, 1.1f, color, rng, depth);
  addGlow(raster, from, 30.0f, color * 0.4f);
}

} // namespace artgen
