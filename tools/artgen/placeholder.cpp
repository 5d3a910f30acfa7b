/*
 * Fills portraits, panoramas and small stills with one vertical gradient mottled by noise. The id
 * serves only as the noise seed, so pictures of equal size differ in their mottling alone; the
 * small still has a fixed seed.
 */
#include "tools/artgen/scenes.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {
Canvas plain(int width, int height, std::uint32_t seed) {
  Canvas canvas(width, height);
  const Gradient sky{{0.0f, hex(0x0b0d22)}, {0.7f, hex(0x3a1f4a)}, {1.0f, hex(0xc0603a)}};
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float v = fm::fl(y) / fm::fl(height);
    const float n = fbm2(fm::fl(x) * 0.02f, fm::fl(y) * 0.02f, 4, seed);
    p = sky(v) * (0.6f + 0.6f * n);
  });
  return canvas;
}
}  // namespace
Canvas drawPortrait(int id, int width, int height) { return plain(width, height, static_cast<std::uint32_t>(id)); }
Canvas drawPanorama(int id, int width, int height) { return plain(width, height, static_cast<std::uint32_t>(id)); }
Canvas drawSmallStill(int width, int height) { return plain(width, height, 1U); }
}  // namespace artgen
