// Northern lights over a frozen lake: the curtains ripple across the whole sky
// above snowy peaks and a pine shore, with one cabin's window lit.
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/panoramas.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {

void drawAuroraLake(Raster& c) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  const float lake = h * 0.66f;
  fillVertical(c, Gradient{{0.0f, hex(0x02030a)}, {0.5f, hex(0x06121c)}, {0.66f, hex(0x0c2028)}}, 0.0f, lake);
  addStars(c, 3281U, 420, h * 0.6f, 0.85f);
  addAurora(c, 3282U, hex(0x30ff8a), hex(0x8a40ff), h * 0.42f, h * 0.38f, 1.0f);
  addAurora(c, 3283U, hex(0x40ffc0), hex(0x3060ff), h * 0.3f, h * 0.25f, 0.5f, 300.0f);

  const std::vector<float> peaks = ridgeLine(c.width(), {lake - 8.0f, 70.0f, 0.009f, 0.85f, 0.0f}, 3284U);
  fillBelow(c, peaks, hex(0x142830), hex(0x08121a), 40.0f, Rgb{0.4f, 1.0f, 0.7f} * 0.12f, 1.0f);
  // Snow on the upper slopes, the faces toward the brightest curtains
  // catching their green.
  shadeSlopes(c, peaks, Rgb{0.2f, 0.6f, 0.45f} * 0.08f, 0.3f, 50.0f, false);
  addSnowCaps(c, peaks, {lake - 40.0f, hex(0x7ad8b8), hex(0x2a4a58), false, 0.8f}, 3290U);
  addFog(c, lake - 10.0f, 6.0f, hex(0x1a3a3a), 0.5f, 3285U);
  const std::vector<float> shore = ridgeLine(c.width(), {lake + 1.0f, 10.0f, 0.02f, 0.2f, 500.0f}, 3286U);
  fillBelow(c, shore, hex(0x03060a), hex(0x03060a), 10.0f);
  drawPines(c, shore, {6.0f, 20.0f, 5.0f, hex(0x020406), 0.0f}, 3287U);
  // The cabin with its warm window.
  const float cabin = w * 0.62f;
  const float ground = shore[static_cast<std::size_t>(cabin)] + 1.0f;
  fillRect(c, cabin, ground - 8.0f, cabin + 14.0f, ground, hex(0x030406));
  Path roof;
  roof.addPolygon({{cabin - 2.0f, ground - 8.0f}, {cabin + 7.0f, ground - 14.0f}, {cabin + 16.0f, ground - 8.0f}});
  fillPath(c, roof, hex(0x030406));
  addRect(c, cabin + 4.0f, ground - 6.0f, cabin + 7.0f, ground - 3.0f, Rgb{1.0f, 0.7f, 0.35f} * 1.2f);
  addGlow(c, {cabin + 5.5f, ground - 4.5f}, 10.0f, Rgb{1.0f, 0.6f, 0.3f} * 0.4f);

  WaterStyle ice;
  ice.tint = {0.75f, 0.9f, 0.9f};
  ice.ripple = 0.8f;
  ice.darkening = 0.6f;
  reflectWater(c, static_cast<int>(lake + 4.0f), ice, 3288U);
  // Frost cracks and snow drifts across the ice.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    if (fm::fl(y) < lake + 4.0f) return;
    const float depth = (fm::fl(y) - lake) / (h - lake);
    const float drift = fbm2(fm::fl(x) * 0.01f / (0.2f + depth), fm::fl(y) * 0.05f / (0.2f + depth), 4, 3289U);
    p = mix(p, hex(0x1a2a30) * (0.6f + drift), fm::smoothstep(0.55f, 0.75f, drift) * 0.6f);
  });
}

} // namespace artgen
