// A coupe races along an elevated track through a night city, the camera
// keeping pace with it: the skyline slides by in layers, the nearest no more
// than a few pixels a drawing so it reads as motion, not flicker; rain slants
// through the headlights.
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

// A low coupe in side view, facing right, its wheels standing on `ground`;
// `rear` is the x of its tail. All in pixels.
struct Coupe {
  float rear;
  float ground;
  float length;
  float wheelRadius() const { return length * 0.085f; }
  Vec2 at(float u, float up) const { return {rear + length * u, ground - length * up}; }
  Vec2 rearWheel() const { return {rear + length * 0.2f, ground - wheelRadius()}; }
  Vec2 frontWheel() const { return {rear + length * 0.8f, ground - wheelRadius()}; }
};

Path coupeBody(const Coupe& car) {
  Path p;
  p.moveTo(car.at(0.0f, 0.07f))
      .lineTo(car.at(0.01f, 0.2f))
      .cubicTo(car.at(0.06f, 0.23f), car.at(0.16f, 0.24f), car.at(0.26f, 0.25f)) // the trunk deck
      .cubicTo(car.at(0.33f, 0.33f), car.at(0.42f, 0.36f), car.at(0.52f, 0.36f)) // the roof
      .cubicTo(car.at(0.6f, 0.36f), car.at(0.66f, 0.3f), car.at(0.72f, 0.245f))  // the windscreen
      .cubicTo(car.at(0.84f, 0.225f), car.at(0.95f, 0.2f), car.at(1.0f, 0.15f))  // the bonnet
      .lineTo(car.at(0.99f, 0.06f))
      .lineTo(car.at(0.93f, 0.04f))
      .lineTo(car.at(0.07f, 0.04f))
      .close();
  return p;
}

// The side windows, parted by the door pillar.
Path coupeWindows(const Coupe& car) {
  Path p;
  p.addPolygon({car.at(0.3f, 0.255f), car.at(0.36f, 0.315f), car.at(0.47f, 0.33f), car.at(0.47f, 0.255f)});
  p.moveTo(car.at(0.495f, 0.255f))
      .lineTo(car.at(0.495f, 0.333f))
      .cubicTo(car.at(0.57f, 0.333f), car.at(0.62f, 0.3f), car.at(0.67f, 0.255f))
      .close();
  return p;
}

void drawWheel(Raster& c, Vec2 centre, float radius, float turn) {
  Path arch;
  arch.addEllipse(centre.x, centre.y, radius * 1.18f, radius * 1.18f);
  fillPath(c, arch, hex(0x050308));
  Path tyre;
  tyre.addEllipse(centre.x, centre.y, radius, radius);
  fillPath(c, tyre, hex(0x141018));
  Path rim;
  rim.addEllipse(centre.x, centre.y, radius * 0.64f, radius * 0.64f);
  fillPath(c, rim, hex(0x6a6478));
  // Spokes, soft with speed, and the city's light on the rim's upper edge.
  for (int i = 0; i < 5; ++i) {
    const float a = turn + fm::kTau * fm::fl(i) / 5.0f;
    const Vec2 d{fm::cos(a), fm::sin(a)};
    paintLine(c, centre + d * (radius * 0.15f), centre + d * (radius * 0.6f), radius * 0.16f, hex(0x2a2634), 0.7f);
  }
  Path hub;
  hub.addEllipse(centre.x, centre.y, radius * 0.16f, radius * 0.16f);
  fillPath(c, hub, hex(0xb8b0c8));
  addLine(c, {centre.x - radius * 0.5f, centre.y - radius * 0.45f},
          {centre.x + radius * 0.3f, centre.y - radius * 0.58f}, 1.0f, Rgb{0.9f, 0.7f, 0.9f} * 0.35f);
}

void drawCoupe(Raster& c, const Coupe& car, float turn, float glintShift) {
  const int width = c.width();
  const int height = c.height();
  // Its shadow and the blue glow of the track under it.
  addGlow(c, {car.rear + car.length * 0.5f, car.ground + 1.0f}, car.length * 0.45f,
          Rgb{0.2f, 0.45f, 1.0f} * 0.35f);
  fillRect(c, car.rear + car.length * 0.05f, car.ground - 1.0f, car.rear + car.length * 0.95f, car.ground + 1.5f,
           hex(0x020104), 0.8f);

  Mask body(width, height);
  fillPath(body, coupeBody(car));
  const float top = car.ground - car.length * 0.36f;
  const float bottom = car.ground - car.length * 0.04f;
  // Deep red paint: the roof catches the sky, a bright crease along the
  // shoulder, the flanks darker toward the sills.
  const Gradient paintByHeight{{0.0f, hex(0xd88aa0)},  {0.22f, hex(0x8a1a30)}, {0.5f, hex(0x6a0e22)},
                               {0.56f, hex(0xffb0b8)}, {0.62f, hex(0x7a1426)}, {0.85f, hex(0x3a0812)},
                               {1.0f, hex(0x14040a)}};
  paintShaded(c, body, [&](int x, int y) {
    const float t = fm::clamp01((fm::fl(y) - top) / (bottom - top));
    // City lights sliding along the flank.
    const float glint = fm::fract((fm::fl(x) + glintShift) / 31.0f);
    return paintByHeight(t) + Rgb{1.0f, 0.7f, 0.8f} * (0.18f * fm::smoothstep(0.88f, 1.0f, glint) * (1.0f - t));
  });

  // Lit windows: warm light inside, the driver's head against it.
  Mask windows(width, height);
  fillPath(windows, coupeWindows(car));
  const float glassTop = car.ground - car.length * 0.335f;
  const float glassBottom = car.ground - car.length * 0.255f;
  paintShaded(c, windows, [&](int, int y) {
    const float t = fm::clamp01((fm::fl(y) - glassTop) / (glassBottom - glassTop));
    return mix(hex(0xffd69a), hex(0xc06a30), t);
  });
  Path driver;
  const Vec2 head = car.at(0.545f, 0.29f);
  driver.addEllipse(head.x, head.y, car.length * 0.028f, car.length * 0.034f);
  driver.addRect(head.x - car.length * 0.04f, head.y + car.length * 0.02f, car.length * 0.08f, car.length * 0.04f);
  fillPath(c, driver, hex(0x1a0c10));
  addGlow(c, car.at(0.5f, 0.29f), car.length * 0.12f, Rgb{1.0f, 0.7f, 0.35f} * 0.25f);

  drawWheel(c, car.rearWheel(), car.wheelRadius(), turn);
  drawWheel(c, car.frontWheel(), car.wheelRadius(), turn);

  // Tail light behind, headlight ahead with its beam through the rain.
  const Vec2 tail = car.at(0.01f, 0.17f);
  addGlow(c, tail, 6.0f, Rgb{1.0f, 0.12f, 0.1f} * 1.3f);
  addLine(c, {tail.x - 60.0f, tail.y}, tail, 1.6f, Rgb{1.0f, 0.1f, 0.12f} * 0.7f, true);
  const Vec2 lamp = car.at(0.985f, 0.13f);
  addSparkle(c, lamp, 6.0f, Rgb{1.0f, 0.95f, 0.85f} * 1.3f);
  for (int i = 0; i < 6; ++i) {
    const float spread = fm::fl(i - 2) * 0.05f;
    addLine(c, {lamp.x + 100.0f, lamp.y + 4.0f + 100.0f * spread}, lamp, 8.0f, Rgb{0.9f, 0.9f, 0.8f} * 0.05f,
            true);
  }
}

} // namespace

Raster drawChaseClip(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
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
  addClouds(c, 2871U, {hex(0x1c1030), hex(0xc05a70), 0.022f, 0.5f, 0.22f, 3.0f, 0.0f, 0.55f}, k * 0.8f);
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
  far.xOffset = k * 1.5f;
  drawCity(c, far, 2872U);
  addFog(c, h * 0.66f, 7.0f, hex(0xa04a68), 0.45f, 2876U, k * 1.5f);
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
  below.xOffset = k * 4.0f;
  drawCity(c, below, 2873U);

  // The viaduct, the nearest layer: a beam on pillars sliding past, its edge
  // lights a little smeared by speed.
  const float trackY = h * 0.7f;
  const float nearShift = k * 8.0f;
  for (int i = -1; i < 6; ++i) {
    const float x = fm::fl(i) * 70.0f - fm::fract(nearShift / 70.0f) * 70.0f;
    for (int s = 0; s < 4; ++s) // smeared: faint copies along the motion
      fillRect(c, x + fm::fl(s) * 2.0f, trackY + 7.0f, x + 12.0f + fm::fl(s) * 2.0f, h, hex(0x08060c), 0.45f);
  }
  fillRect(c, 0.0f, trackY, w, trackY + 8.0f, hex(0x100c18));
  fillRect(c, 0.0f, trackY, w, trackY + 1.0f, hex(0xc08aa8), 0.7f);
  for (int i = -1; i < 14; ++i) {
    const float x = fm::fl(i) * 20.0f - fm::fract(nearShift / 20.0f) * 20.0f;
    addLine(c, {x, trackY + 4.5f}, {x + 12.0f, trackY + 4.5f}, 1.2f, Rgb{1.0f, 0.55f, 0.2f} * 0.9f, true);
  }

  // The car gains a little on the camera, its wheels spinning.
  const Coupe car{34.0f + k * 1.5f, trackY, 120.0f};
  drawCoupe(c, car, k * 0.9f, nearShift * 0.5f);

  // Rain, falling at a slant across the moving frame.
  Rng rng(2874U);
  for (int i = 0; i < 140; ++i) {
    const float x0 = rng.range(-40.0f, w + 40.0f);
    const float y0 = rng.range(0.0f, h);
    const float speed = rng.range(20.0f, 34.0f);
    const float y = fm::fract((y0 + k * speed) / h) * h;
    const float x = fm::fract((x0 - k * 8.0f + w + 80.0f) / (w + 80.0f)) * (w + 80.0f) - 40.0f;
    addLine(c, {x, y}, {x - 3.0f, y + 7.0f}, 0.6f, Rgb{0.6f, 0.65f, 0.9f} * 0.12f);
  }

  bloom(c, 0.7f, 4, 0.5f);
  vignette(c, 0.7f);
  grain(c, 0.035f, 2875U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
