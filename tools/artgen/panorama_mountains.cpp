// A mountain range at first light: ridge behind ridge, each paler with distance,
// mist lying in the valleys, the last stars above, pines on the nearest slopes.
#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/panoramas.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {

void drawMountainDawn(Raster& c) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  fillVertical(c,
               Gradient{{0.0f, hex(0x04071a)},
                        {0.3f, hex(0x1a2050)},
                        {0.5f, hex(0x6a4a7a)},
                        {0.62f, hex(0xe08a70)},
                        {0.7f, hex(0xffc890)},
                        {1.0f, hex(0x4a2a3a)}},
               0.0f, h);
  addStars(c, 3261U, 380, h * 0.35f, 0.8f);
  const Vec2 sun{w * 0.62f, h * 0.5f};
  addHalo(c, sun, 50.0f, Rgb{1.0f, 0.7f, 0.45f} * 0.55f, 1.1f);
  addRays(c, sun, h * 0.45f, Rgb{1.0f, 0.75f, 0.5f} * 0.3f, 3278U, 40.0f, 3.0f);
  addGlow(c, sun, 60.0f, Rgb{1.0f, 0.85f, 0.6f} * 0.8f);
  addClouds(c, 3262U, {hex(0x4a3050), hex(0xffb080), 0.012f, 0.4f, 0.2f, 5.0f, 0.25f, 0.58f});

  // Four ranges, far to near: darker and lower as they come closer, mist
  // lying in the valleys between them.
  const float lake = h * 0.8f;
  const Gradient tone{{0.0f, hex(0xa87890)}, {0.35f, hex(0x6a4a6a)}, {0.7f, hex(0x2e2038)}, {1.0f, hex(0x140e1a)}};
  for (int layer = 0; layer < 4; ++layer) {
    const float t = fm::fl(layer) / 3.0f;
    RidgeStyle r;
    r.baseY = h * (0.6f + 0.07f * fm::fl(layer));
    r.amplitude = 100.0f - 18.0f * fm::fl(layer);
    r.scale = 0.005f + 0.002f * t;
    r.sharpness = 0.9f - 0.25f * t;
    r.xOffset = fm::fl(layer) * 377.0f;
    const std::vector<float> line = ridgeLine(c.width(), r, 3263U + static_cast<std::uint32_t>(layer));
    const Rgb top = tone(t);
    const Rgb rim = Rgb{1.0f, 0.75f, 0.55f} * (0.45f * (1.0f - t) + 0.1f);
    fillBelow(c, line, top, mix(top, hex(0xe09080), 0.25f * (1.0f - t)), 50.0f, rim, 1.0f + t);
    // The sun, low on the right, lights the faces turned to it.
    shadeSlopes(c, line, Rgb{1.0f, 0.6f, 0.45f} * (0.16f * (1.0f - t)), 0.35f, 60.0f, true);
    if (layer < 2) {
      // Snow on the high peaks, glowing where it faces the dawn.
      SnowStyle snow;
      snow.snowLine = r.baseY - r.amplitude * (layer == 0 ? 0.45f : 0.7f);
      snow.lit = mix(hex(0xffd8c8), hex(0xd8a8b0), t);
      snow.shade = mix(hex(0x8a84b8), hex(0x5a4a78), t);
      snow.cover = 0.95f - 0.2f * fm::fl(layer);
      addSnowCaps(c, line, snow, 3269U + static_cast<std::uint32_t>(layer));
    }
    if (layer == 3) drawPines(c, line, {5.0f, 14.0f, 3.5f, hex(0x0c0810), 0.0f}, 3268U);
    addFog(c, r.baseY + 4.0f, 6.0f + 3.0f * t, mix(hex(0xf0b098), hex(0x6a4a5a), t), 0.6f,
           3270U + static_cast<std::uint32_t>(layer), fm::fl(layer) * 120.0f);
  }
  // A still lake holds the dawn; dark pines frame it.
  WaterStyle water;
  water.tint = {0.85f, 0.8f, 0.9f};
  water.ripple = 1.2f;
  water.darkening = 0.7f;
  water.glitter = 0.2f;
  reflectWater(c, static_cast<int>(lake), water, 3275U);
  const std::vector<float> near = ridgeLine(c.width(), {h + 10.0f, 80.0f, 0.004f, 0.1f, 900.0f}, 3276U);
  std::vector<float> banks(near.size());
  for (std::size_t x = 0; x < near.size(); ++x) {
    const float u = fm::fl(static_cast<int>(x)) / w;
    const float edge = fm::smoothstep(0.25f, 0.0f, u) + fm::smoothstep(0.75f, 1.0f, u);
    banks[x] = fm::mix(h + 4.0f, near[x] - 10.0f, fm::clamp01(edge * 1.3f));
  }
  fillBelow(c, banks, hex(0x07050a), hex(0x030204), 20.0f, Rgb{1.0f, 0.7f, 0.5f} * 0.1f, 1.0f);
  drawPines(c, banks, {12.0f, 40.0f, 5.0f, hex(0x050308), 0.0f}, 3277U);
}

} // namespace artgen
