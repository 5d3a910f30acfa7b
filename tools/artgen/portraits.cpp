// The two full-screen portraits, both silhouettes against dramatic light:
// Ilvar in profile before a burning nebula, hair streaming; Korvane in a
// long coat and brimmed hat, backlit in a rainy city at night.
#include "tools/artgen/city.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"

#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// A head in profile facing left, with shoulders, in a 240 × 320 frame.
Path profile(float sx, float sy) {
  const auto p = [&](float x, float y) { return Vec2{x * sx, y * sy}; };
  Path path;
  path.moveTo(p(-5.0f, 325.0f))
      .cubicTo(p(10.0f, 300.0f), p(40.0f, 282.0f), p(78.0f, 270.0f)) // front shoulder
      .cubicTo(p(92.0f, 262.0f), p(98.0f, 250.0f), p(97.0f, 238.0f)) // throat
      .cubicTo(p(92.0f, 233.0f), p(84.0f, 232.0f), p(80.0f, 226.0f)) // under the chin
      .cubicTo(p(77.0f, 222.0f), p(78.0f, 217.0f), p(77.0f, 214.0f)) // chin
      .cubicTo(p(74.0f, 212.0f), p(76.0f, 209.0f), p(78.0f, 207.0f)) // lower lip
      .cubicTo(p(76.0f, 205.0f), p(73.0f, 203.0f), p(74.0f, 200.0f)) // upper lip
      .cubicTo(p(75.0f, 197.0f), p(77.0f, 196.0f), p(76.0f, 194.0f))
      .cubicTo(p(70.0f, 192.0f), p(62.0f, 189.0f), p(63.0f, 184.0f))    // nose tip
      .cubicTo(p(66.0f, 176.0f), p(74.0f, 168.0f), p(77.0f, 160.0f))    // bridge
      .cubicTo(p(76.0f, 154.0f), p(73.0f, 150.0f), p(74.0f, 145.0f))    // brow
      .cubicTo(p(76.0f, 128.0f), p(82.0f, 112.0f), p(100.0f, 100.0f))   // forehead
      .cubicTo(p(125.0f, 84.0f), p(160.0f, 84.0f), p(180.0f, 100.0f))   // crown
      .cubicTo(p(200.0f, 118.0f), p(204.0f, 160.0f), p(192.0f, 200.0f)) // back of the head
      .cubicTo(p(186.0f, 220.0f), p(184.0f, 240.0f), p(190.0f, 256.0f)) // nape
      .cubicTo(p(205.0f, 272.0f), p(235.0f, 282.0f), p(248.0f, 290.0f)) // back shoulder
      .lineTo(p(248.0f, 325.0f))
      .lineTo(p(-5.0f, 325.0f));
  return path;
}

Raster drawIlvar(int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  fillVertical(
      c, Gradient{{0.0f, hex(0x0a0410)}, {0.4f, hex(0x2a0c24)}, {0.7f, hex(0x4a1420)}, {1.0f, hex(0x120408)}},
      0.0f, h);
  addNebula(c, 1661U, {hex(0xff6a2a), hex(0xa02a8a), 0.009f, 0.9f, 2.0f});
  addStars(c, 1662U, 200, h, 0.8f);
  // The light behind the head.
  const Vec2 sun{w * 0.3f, h * 0.45f};
  addHalo(c, sun, 50.0f, Rgb{1.0f, 0.55f, 0.3f} * 0.6f, 1.1f);
  addRays(c, sun, h * 0.5f, Rgb{1.0f, 0.7f, 0.45f} * 0.4f, 1663U, 30.0f, 3.0f);
  addGlow(c, sun, 70.0f, Rgb{1.0f, 0.85f, 0.6f} * 0.9f);

  Mask head(width, height);
  fillPath(head, profile(w / 240.0f, h / 320.0f));
  // The hair: one smooth mass from the hairline over the crown and down the
  // back of the head, drawn back by the wind into a tail that tapers off
  // inside the frame, so the head, neck and hair read as one shape against
  // the sky.
  const Affine toFrame = Affine::scale(w / 240.0f, h / 320.0f);
  Path mane;
  mane.moveTo({96.0f, 104.0f})
      .cubicTo({112.0f, 84.0f}, {150.0f, 76.0f}, {180.0f, 84.0f})
      .cubicTo({198.0f, 90.0f}, {210.0f, 100.0f}, {214.0f, 118.0f})
      .cubicTo({222.0f, 126.0f}, {230.0f, 140.0f}, {228.0f, 156.0f}) // the tail, lifted by the wind
      .cubicTo({226.0f, 170.0f}, {220.0f, 182.0f}, {212.0f, 192.0f})
      .cubicTo({214.0f, 178.0f}, {212.0f, 166.0f}, {204.0f, 158.0f})
      .cubicTo({200.0f, 180.0f}, {194.0f, 204.0f}, {190.0f, 226.0f}) // down the back of the head
      .cubicTo({188.0f, 238.0f}, {187.0f, 248.0f}, {190.0f, 256.0f})
      .cubicTo({182.0f, 240.0f}, {178.0f, 200.0f}, {178.0f, 170.0f})
      .cubicTo({180.0f, 140.0f}, {172.0f, 110.0f}, {140.0f, 104.0f})
      .cubicTo({120.0f, 100.0f}, {106.0f, 104.0f}, {96.0f, 104.0f});
  fillPath(head, mane.transformed(toFrame));
  paint(c, head, hex(0x050204));
  // Rim light on the face and hair edges that face the light.
  addRimLight(c, head, -2.0f, 0.0f, Rgb{1.0f, 0.75f, 0.5f} * 1.1f);
  addRimLight(c, head, -1.0f, -1.5f, Rgb{1.0f, 0.55f, 0.35f} * 0.6f);
  Mask glow = head;
  blur(glow, 6);
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float outside = glow.at(x, y) * (1.0f - head.at(x, y));
    p += Rgb{1.0f, 0.6f, 0.35f} * (outside * 0.5f);
  });
  // A few locks lifting off the crown: tapered, gently curling
  // strands that follow the wind, dark against the sky, lit along their tops.
  const auto inFrame = [&](Vec2 v) { return Vec2{v.x * w / 240.0f, v.y * h / 320.0f}; };
  Rng rng(1664U);
  for (int i = 0; i < 12; ++i) {
    const float t = rng.unit();
    Vec2 at{fm::mix(130.0f, 200.0f, t), fm::mix(82.0f, 96.0f, t * t) + 2.5f};
    float angle = rng.range(-0.2f, 0.12f);
    const float curl = rng.range(-0.02f, 0.05f);
    const float len = rng.range(8.0f, 18.0f);
    const float thick = rng.range(1.4f, 2.6f);
    for (int seg = 0; seg < 10; ++seg) {
      const Vec2 next = at + Vec2{fm::cos(angle), fm::sin(angle)} * (len / 10.0f);
      const float fade = 1.0f - fm::fl(seg) / 10.0f;
      const Vec2 a = inFrame(at), b = inFrame(next);
      paintLine(c, a, b, thick * fade + 0.4f, hex(0x050204));
      addLine(c, a + Vec2{0.0f, -0.9f}, b + Vec2{0.0f, -0.9f}, 0.6f, Rgb{1.0f, 0.6f, 0.35f} * (0.2f * fade));
      at = next;
      angle += curl;
    }
  }
  bloom(c, 0.7f, 6, 0.5f);
  vignette(c, 0.8f);
  grain(c, 0.035f, 1665U);
  return c;
}

// A figure in a brimmed hat and a coat with the collar up, chest up, facing us.
Path agent(float sx, float sy) {
  const auto p = [&](float x, float y) { return Vec2{x * sx, y * sy}; };
  Path path;
  // Hat brim, a flat ellipse tilted a little.
  Contour brim;
  for (int i = 0; i < 40; ++i) {
    const float a = fm::kTau * fm::fl(i) / 40.0f;
    const float x = 54.0f * fm::cos(a);
    const float y = 10.0f * fm::sin(a);
    brim.push_back(p(122.0f + x, 122.0f + y - x * 0.08f));
  }
  path.addPolygon(brim);
  path.moveTo(p(92.0f, 124.0f))
      .cubicTo(p(92.0f, 100.0f), p(96.0f, 84.0f), p(112.0f, 80.0f))
      .cubicTo(p(122.0f, 86.0f), p(130.0f, 78.0f), p(140.0f, 80.0f))
      .cubicTo(p(150.0f, 86.0f), p(152.0f, 100.0f), p(150.0f, 118.0f));
  path.addEllipse(122.0f * sx, 148.0f * sy, 24.0f * sx, 31.0f * sy);
  path.addPolygon({p(108.0f, 166.0f), p(136.0f, 166.0f), p(138.0f, 196.0f), p(106.0f, 196.0f)});
  // Turned-up collar on both sides of the neck.
  path.addPolygon({p(80.0f, 200.0f), p(94.0f, 160.0f), p(112.0f, 184.0f), p(118.0f, 206.0f)});
  path.addPolygon({p(164.0f, 200.0f), p(150.0f, 160.0f), p(132.0f, 184.0f), p(126.0f, 206.0f)});
  // Square shoulders under the coat, falling to the arms at the frame's edges.
  path.moveTo(p(-5.0f, 325.0f))
      .lineTo(p(-2.0f, 250.0f))
      .cubicTo(p(6.0f, 222.0f), p(40.0f, 206.0f), p(90.0f, 194.0f))
      .lineTo(p(154.0f, 194.0f))
      .cubicTo(p(204.0f, 206.0f), p(238.0f, 222.0f), p(246.0f, 250.0f))
      .lineTo(p(249.0f, 325.0f));
  return path;
}

Raster drawKorvane(int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  fillVertical(c, Gradient{{0.0f, hex(0x02040a)}, {0.5f, hex(0x0a1a2a)}, {1.0f, hex(0x04080e)}}, 0.0f, h);
  // The city far behind, out of focus: towers, then blur, then bokeh lights.
  CityStyle city;
  city.groundY = h * 0.72f;
  city.minHeight = 60.0f;
  city.maxHeight = 200.0f;
  city.minWidth = 16.0f;
  city.maxWidth = 40.0f;
  city.body = hex(0x06101a);
  city.haze = hex(0x0c2a3a);
  city.windowSize = 1.4f;
  city.lit = 0.3f;
  city.windowBrightness = 0.9f;
  drawCity(c, city, 3251U);
  // A searchlight beam from behind, upper right.
  Mask beam(width, height);
  Path wedge;
  wedge.addPolygon({{w * 0.7f, h * 0.75f}, {w * 1.2f, -10.0f}, {w * 0.85f, -10.0f}});
  fillPath(beam, wedge);
  blur(beam, 4);
  addLight(c, beam, Rgb{0.5f, 0.8f, 1.0f} * 0.35f);
  blurCanvas(c, 3);
  Rng rng(3252U);
  const Rgb bokeh[] = {hex(0x30c0ff), hex(0xff3a6a), hex(0xffb050), hex(0x60ffd0)};
  for (int i = 0; i < 38; ++i) {
    const Vec2 at{rng.range(0.0f, w), rng.range(h * 0.2f, h * 0.8f)};
    const float size = rng.range(4.0f, 13.0f); // one draw at a time: argument order is unspecified
    addBokeh(c, at, size, bokeh[i % 4] * rng.range(0.08f, 0.25f));
  }
  addHalo(c, {w * 0.72f, h * 0.3f}, 40.0f, Rgb{0.4f, 0.75f, 1.0f} * 0.5f, 1.2f);

  Mask figureMask(width, height);
  fillEach(figureMask, agent(w / 240.0f, h / 320.0f));
  paint(c, figureMask, hex(0x020306));
  addRimLight(c, figureMask, 2.0f, -1.0f, Rgb{0.5f, 0.85f, 1.0f} * 1.1f);
  addRimLight(c, figureMask, -1.5f, -0.5f, Rgb{1.0f, 0.3f, 0.45f} * 0.35f);
  // The face under the brim: the eyes in its shadow, the cheek, jaw and
  // mouth on the searchlight's side caught in cold light.
  const Vec2 face{122.0f * w / 240.0f, 148.0f * h / 320.0f};
  const float faceX = 24.0f * w / 240.0f;
  const float faceY = 31.0f * h / 320.0f;
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float u = (fm::fl(x) - face.x) / faceX;
    const float v = (fm::fl(y) - face.y) / faceY;
    const float inside = fm::smoothstep(1.0f, 0.85f, u * u + v * v);
    if (inside <= 0.0f) return;
    const float brimShadow = fm::smoothstep(-0.35f, -0.05f, v);
    const float side = fm::smoothstep(0.0f, 0.95f, u);
    const float chin = 1.0f - 0.6f * fm::smoothstep(0.3f, 0.95f, v);
    p = mix(p, hex(0x3e5c74), inside * brimShadow * side * chin * 0.6f);
  });
  // The nose's shadow and the line of the mouth.
  paintLine(c, {face.x - 1.0f, face.y + faceY * 0.05f}, {face.x - 3.0f, face.y + faceY * 0.35f}, 1.6f,
            hex(0x0a1018), 0.8f);
  paintLine(c, {face.x - 6.0f, face.y + faceY * 0.58f}, {face.x + 8.0f, face.y + faceY * 0.55f}, 1.0f,
            hex(0x0a1018), 0.7f);
  // Rain, close and bright where it crosses the backlight.
  for (int i = 0; i < 360; ++i) {
    const Vec2 p{rng.range(0.0f, w), rng.range(0.0f, h)};
    const float len = rng.range(6.0f, 14.0f);
    const float near = fm::clamp01(1.0f - length(p - Vec2{w * 0.72f, h * 0.3f}) / (w * 0.8f));
    addLine(c, p, p + Vec2{-len * 0.2f, len}, 0.6f, Rgb{0.6f, 0.8f, 1.0f} * (0.05f + 0.25f * near));
  }
  bloom(c, 0.7f, 6, 0.5f);
  vignette(c, 0.85f);
  grain(c, 0.035f, 3253U);
  return c;
}

} // namespace

Raster drawPortrait(int id, int width, int height) {
  switch (id) {
  case 166: return drawIlvar(width, height);
  case 325: return drawKorvane(width, height);
  default: throw std::logic_error("portrait " + std::to_string(id) + " has no drawing");
  }
}

} // namespace artgen
