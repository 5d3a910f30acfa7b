// A hover car races along an elevated track through a night city: the skyline
// slides by in layers, track lights streak, rain slants through the headlights.
#include "tools/artgen/city.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

Path carBody(Vec2 rear, float length) {
  const float l = length;
  const float h = l * 0.2f;
  Path p;
  p.moveTo({rear.x, rear.y - h * 0.55f})
      .cubicTo({rear.x + l * 0.25f, rear.y - h * 0.8f}, {rear.x + l * 0.45f, rear.y - h * 1.35f},
               {rear.x + l * 0.62f, rear.y - h * 1.0f})
      .cubicTo({rear.x + l * 0.8f, rear.y - h * 0.7f}, {rear.x + l * 0.95f, rear.y - h * 0.45f},
               {rear.x + l, rear.y - h * 0.15f})
      .lineTo({rear.x + l * 0.97f, rear.y + h * 0.05f})
      .lineTo({rear.x + l * 0.1f, rear.y + h * 0.12f})
      .lineTo({rear.x, rear.y - h * 0.1f});
  return p;
}

Path carCanopy(Vec2 rear, float length) {
  const float l = length;
  const float h = l * 0.2f;
  Path p;
  p.moveTo({rear.x + l * 0.36f, rear.y - h * 0.95f})
      .cubicTo({rear.x + l * 0.45f, rear.y - h * 1.25f}, {rear.x + l * 0.58f, rear.y - h * 1.15f},
               {rear.x + l * 0.7f, rear.y - h * 0.8f})
      .lineTo({rear.x + l * 0.4f, rear.y - h * 0.8f});
  return p;
}

} // namespace

Canvas drawChaseClip(int frame, int frameCount, int width, int height) {
  Canvas c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float k = fm::fl(frame) * 18.0f / fm::fl(frameCount > 1 ? frameCount - 1 : 1);

  fillVertical(c,
               Gradient{{0.0f, hex(0x04030c)},
                        {0.3f, hex(0x160c2a)},
                        {0.52f, hex(0x5a2050)},
                        {0.62f, hex(0xb04a60)},
                        {0.7f, hex(0x6a2448)},
                        {1.0f, hex(0x12060e)}},
               0.0f, h);
  addClouds(c, 2871U, {hex(0x1c1030), hex(0xc05a70), 0.022f, 0.5f, 0.22f, 3.0f, 0.0f, 0.55f}, k * 2.0f);
  addMoon(c, {w * 0.8f, h * 0.16f}, 7.0f, hex(0xe8dcf0), 0.6f, 2878U);

  // Far towers, pale with haze, slide slowly; the city below the viaduct rushes by.
  CityStyle far;
  far.groundY = h * 0.72f;
  far.minHeight = 10.0f;
  far.maxHeight = 52.0f;
  far.minWidth = 6.0f;
  far.maxWidth = 15.0f;
  far.body = hex(0x3a1a40);
  far.haze = hex(0x9a3a60);
  far.windowSize = 0.55f;
  far.lit = 0.35f;
  far.windowBrightness = 0.55f;
  far.xOffset = k * 4.0f;
  drawCity(c, far, 2872U);
  addFog(c, h * 0.66f, 7.0f, hex(0xa04a68), 0.45f, 2876U, k * 4.0f);
  CityStyle below = far;
  below.groundY = h * 1.3f;
  below.minHeight = 40.0f;
  below.maxHeight = 90.0f;
  below.minWidth = 12.0f;
  below.maxWidth = 26.0f;
  below.body = hex(0x0c0814);
  below.haze = hex(0x301428);
  below.rim = hex(0x8a5aa8);
  below.windowSize = 1.0f;
  below.lit = 0.3f;
  below.windowBrightness = 0.7f;
  below.xOffset = k * 20.0f;
  drawCity(c, below, 2873U);

  // The viaduct: a beam with pillars racing past, its edge lights smeared by speed.
  const float trackY = h * 0.7f;
  const float nearShift = k * 52.0f;
  for (int i = -1; i < 6; ++i) {
    const float x = fm::fl(i) * 70.0f - fm::fract(nearShift / 70.0f) * 70.0f;
    for (int s = 0; s < 8; ++s) // smeared: faint copies along the motion
      fillRect(c, x + fm::fl(s) * 3.0f, trackY + 7.0f, x + 12.0f + fm::fl(s) * 3.0f, h, hex(0x08060c), 0.3f);
  }
  fillRect(c, 0.0f, trackY, w, trackY + 8.0f, hex(0x100c18));
  fillRect(c, 0.0f, trackY, w, trackY + 1.0f, hex(0xc08aa8), 0.7f);
  for (int i = -1; i < 14; ++i) {
    const float x = fm::fl(i) * 20.0f - fm::fract(nearShift / 20.0f) * 20.0f;
    addLine(c, {x, trackY + 4.5f}, {x + 17.0f, trackY + 4.5f}, 1.2f, Rgb{1.0f, 0.55f, 0.2f} * 0.9f, true);
  }

  // The car: gains on the camera, tail light streaking behind it.
  const float length = 92.0f;
  const Vec2 rear{-6.0f + k * 6.0f, trackY - 6.0f + 0.7f * fm::sin(k * 1.7f)};
  const Vec2 nose{rear.x + length, rear.y - length * 0.03f};
  addGlow(c, {rear.x + length * 0.5f, trackY + 1.0f}, 50.0f, Rgb{0.2f, 0.5f, 1.0f} * 0.45f);
  addLine(c, {rear.x - 120.0f, rear.y - 6.0f}, {rear.x + 2.0f, rear.y - 6.0f}, 2.0f, Rgb{1.0f, 0.1f, 0.15f}, true);
  addLine(c, {rear.x - 70.0f, rear.y + 3.0f}, {rear.x + 30.0f, rear.y + 3.0f}, 2.6f, Rgb{0.2f, 0.6f, 1.0f} * 0.6f,
          true);
  Mask body(width, height);
  fillPath(body, carBody(rear, length));
  const float bodyTop = rear.y - length * 0.27f;
  const float bodyBottom = rear.y + length * 0.024f;
  const Gradient paint{{0.0f, hex(0xffe0f0)}, {0.1f, hex(0xc06a90)},  {0.35f, hex(0x2a1838)},
                       {0.6f, hex(0x3a2a58)}, {0.66f, hex(0xe0c8ff)}, {0.72f, hex(0x181226)},
                       {1.0f, hex(0x6a3040)}};
  paintShaded(c, body, [&](int x, int y) {
    const float t = (fm::fl(y) - bodyTop) / (bodyBottom - bodyTop);
    // City lights sliding over the paint.
    const float glint = fm::fract((fm::fl(x) + nearShift * 0.3f) / 23.0f);
    return paint(fm::clamp01(t)) + Rgb{1.0f, 0.6f, 0.8f} * (0.25f * fm::smoothstep(0.85f, 1.0f, glint));
  });
  Mask canopy(width, height);
  fillPath(canopy, carCanopy(rear, length));
  paintShaded(
      c, canopy,
      [&](int x, int) {
        const float u = (fm::fl(x) - rear.x) / length;
        return mix(hex(0x101830), hex(0x6a9ad8), fm::smoothstep(0.45f, 0.62f, u));
      },
      0.95f);
  addGlow(c, {rear.x + 2.0f, rear.y - 6.0f}, 7.0f, Rgb{1.0f, 0.15f, 0.1f} * 1.4f);
  // Headlight: a bright point and a beam ahead through the rain.
  addSparkle(c, {nose.x - 2.0f, nose.y - 2.0f}, 7.0f, Rgb{1.0f, 0.95f, 0.85f} * 1.4f);
  addStreak(c, {nose.x, nose.y - 2.0f}, 80.0f, 0.9f, Rgb{0.7f, 0.85f, 1.0f} * 0.9f);
  for (int i = 0; i < 6; ++i) {
    const float spread = fm::fl(i - 2) * 0.06f;
    addLine(c, {nose.x + 90.0f, nose.y - 2.0f + 90.0f * spread}, {nose.x, nose.y - 2.0f}, 8.0f,
            Rgb{0.9f, 0.9f, 0.8f} * 0.05f, true);
  }

  // Rain, falling at a slant across the moving frame.
  Rng rng(2874U);
  for (int i = 0; i < 140; ++i) {
    const float x0 = rng.range(-40.0f, w + 40.0f);
    const float y0 = rng.range(0.0f, h);
    const float speed = rng.range(20.0f, 34.0f);
    const float y = fm::fract((y0 + k * speed) / h) * h;
    const float x = fm::fract((x0 - k * 14.0f + w + 80.0f) / (w + 80.0f)) * (w + 80.0f) - 40.0f;
    addLine(c, {x, y}, {x - 3.0f, y + 7.0f}, 0.6f, Rgb{0.6f, 0.65f, 0.9f} * 0.12f);
  }

  bloom(c, 0.7f, 4, 0.5f);
  vignette(c, 0.7f);
  grain(c, 0.035f, 2875U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
