// A harbour at night: cranes and container stacks on the left, a lighthouse on
// the breakwater in the middle (where the show zooms in), the city along the far
// shore to its right, a freighter at anchor, all of it doubled in the black water.
#include "tools/artgen/city.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/panoramas.h"
#include "tools/artgen/random.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

// A container crane seen from the side: two legs joined by a portal beam and a
// brace, the girder running out over the water (or its boom raised, at rest),
// the machinery house on the girder, an A-frame apex with its stays, warning
// lamps at the top and floodlights under the girder.
struct Crane {
  float x;      // between its legs
  float height; // to the apex
  float reach;  // of the girder beyond the seaside leg
  bool raised;  // boom up, at rest
};

void drawCrane(Raster& c, const Crane& k, float ground) {
  const Rgb steel = hex(0x06070c);
  const float seaside = k.x + 11.0f;
  const float landside = k.x - 11.0f;
  const float portal = ground - k.height * 0.5f;
  const float girder = ground - k.height * 0.72f;
  const float apex = ground - k.height;
  const auto beam = [&](Vec2 a, Vec2 b, float width) { paintLine(c, a, b, width, steel); };
  // Legs, wider at the foot, on their bogies.
  for (const float leg : {landside, seaside}) {
    Path p;
    p.addPolygon({{leg - 2.0f, ground}, {leg + 2.0f, ground}, {leg + 1.2f, girder}, {leg - 1.2f, girder}});
    fillPath(c, p, steel);
    fillRect(c, leg - 4.0f, ground - 2.0f, leg + 4.0f, ground, steel);
  }
  beam({landside, portal}, {seaside, portal}, 2.2f);
  beam({landside, ground - 4.0f}, {seaside, portal}, 1.0f);
  beam({landside, portal}, {seaside, girder + 2.0f}, 0.9f);
  // The girder: back over the land, and out over the water or raised.
  const Vec2 hinge{seaside, girder};
  const Vec2 back{landside - k.reach * 0.35f, girder};
  beam(back, hinge, 2.4f);
  const Vec2 tip =
      k.raised ? Vec2{seaside + k.reach * 0.3f, girder - k.reach * 0.92f} : Vec2{seaside + k.reach, girder};
  beam(hinge, tip, k.raised ? 2.0f : 2.4f);
  // Its truss: short diagonals along the boom.
  for (int i = 1; i < 6; ++i) {
    const float t0 = fm::fl(i - 1) / 6.0f, t1 = fm::fl(i) / 6.0f;
    const Vec2 a = hinge + (tip - hinge) * t0;
    const Vec2 b = hinge + (tip - hinge) * t1;
    const Vec2 n = k.raised ? Vec2{2.2f, 0.0f} : Vec2{0.0f, 2.2f};
    paintLine(c, a, b + n, 0.5f, steel, 0.9f);
  }
  // The apex frame and its stays.
  const Vec2 top{k.x + 3.0f, apex};
  beam({landside + 1.0f, girder}, top, 1.5f);
  beam({seaside - 1.0f, girder}, top, 1.5f);
  paintLine(c, top, tip, 0.6f, steel);
  paintLine(c, top, hinge + (tip - hinge) * 0.55f, 0.5f, steel);
  paintLine(c, top, back, 0.6f, steel);
  // The machinery house, with a lit window, and the trolley out on the girder.
  Path house;
  house.addRect(landside - 4.0f, girder - 6.0f, 12.0f, 5.0f);
  fillPath(c, house, steel);
  fillRect(c, landside - 2.0f, girder - 4.5f, landside + 1.0f, girder - 2.8f, Rgb{1.0f, 0.8f, 0.5f} * 0.7f);
  if (!k.raised) {
    fillRect(c, seaside + k.reach * 0.55f - 3.0f, girder + 1.0f, seaside + k.reach * 0.55f + 3.0f, girder + 4.0f,
             steel);
    addGlow(c, {seaside + k.reach * 0.5f, girder + 3.0f}, 6.0f, Rgb{1.0f, 0.85f, 0.6f} * 0.35f);
  }
  addGlow(c, {k.x, girder + 2.0f}, 9.0f, Rgb{1.0f, 0.8f, 0.55f} * 0.3f); // floodlight over the quay
  addGlow(c, top, 2.6f, Rgb{1.0f, 0.15f, 0.1f});
  addGlow(c, tip, 2.2f, Rgb{1.0f, 0.15f, 0.1f} * 0.8f);
}

} // namespace

void drawHarbourAtNight(Raster& c) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  const float shore = h * 0.66f;
  fillVertical(
      c, Gradient{{0.0f, hex(0x03050c)}, {0.4f, hex(0x0a1226)}, {0.62f, hex(0x2a2a48)}, {0.66f, hex(0x4a3450)}},
      0.0f, shore);
  addStars(c, 2701U, 300, h * 0.45f, 0.75f);
  addMoon(c, {w * 0.16f, h * 0.2f}, 11.0f, hex(0xf0e8d8), 1.0f, 2702U);
  addClouds(c, 2703U, {hex(0x121a30), hex(0xa0a8c8), 0.018f, 0.45f, 0.22f, 4.0f, 0.05f, 0.5f});

  // The far shore: hills with scattered lights to the left, the city to the right.
  const std::vector<float> hills = ridgeLine(c.width(), {shore - 2.0f, 30.0f, 0.008f, 0.3f, 0.0f}, 2704U);
  fillBelow(c, hills, hex(0x0e1020), hex(0x0a0c18), 20.0f, Rgb{0.5f, 0.55f, 0.8f} * 0.12f, 1.0f);
  Rng lights(2705U);
  for (int i = 0; i < 140; ++i) {
    const float x = lights.range(0.0f, w * 0.55f);
    const float top = hills[static_cast<std::size_t>(x)];
    const float y = lights.range(top + 2.0f, shore);
    c.addSplat(x, y, Rgb{1.0f, 0.8f, 0.5f} * lights.range(0.2f, 0.8f));
  }
  CityStyle city;
  city.groundY = shore;
  city.minHeight = 10.0f;
  city.maxHeight = 62.0f;
  city.minWidth = 5.0f;
  city.maxWidth = 14.0f;
  city.body = hex(0x0c0e1c);
  city.haze = hex(0x2a2440);
  city.rim = hex(0x5a6a9a);
  city.windowSize = 0.55f;
  city.lit = 0.35f;
  city.windowBrightness = 0.7f;
  city.downtown = 0.7f;
  city.xOffset = -w * 0.55f; // the city starts right of the lighthouse
  Raster skyline = c;
  drawCity(skyline, city, 2706U);
  for (int y = 0; y < c.height(); ++y)
    for (int x = static_cast<int>(w * 0.56f); x < c.width(); ++x) {
      const float blend = fm::smoothstep(w * 0.56f, w * 0.64f, fm::fl(x));
      c.at(x, y) = mix(c.at(x, y), skyline.at(x, y), blend);
    }
  addFog(c, shore - 3.0f, 4.0f, hex(0x3a3450), 0.5f, 2707U);

  // Quay with cranes and container stacks on the left.
  fillRect(c, 0.0f, shore - 6.0f, w * 0.34f, shore + 2.0f, hex(0x06070c));
  Rng boxes(2708U);
  for (float x = 4.0f; x < w * 0.32f; x += 7.0f) {
    const int stack = boxes.range(1, 4);
    for (int s = 0; s < stack; ++s) {
      const Rgb tint = mix(hex(0x0a0c12), hex(0x1a1418), boxes.unit());
      fillRect(c, x, shore - 6.0f - fm::fl(s + 1) * 3.2f, x + 6.5f, shore - 6.0f - fm::fl(s) * 3.2f - 0.4f, tint);
    }
  }
  drawCrane(c, {34.0f, 56.0f, 30.0f, false}, shore - 6.0f);
  drawCrane(c, {84.0f, 62.0f, 34.0f, true}, shore - 6.0f);
  drawCrane(c, {128.0f, 50.0f, 26.0f, false}, shore - 6.0f);
  for (int i = 0; i < 8; ++i)
    addGlow(c, {8.0f + fm::fl(i) * 20.0f, shore - 7.0f}, 5.0f, Rgb{1.0f, 0.7f, 0.35f} * 0.6f);

  // The breakwater and its lighthouse in the middle of the picture, where the
  // show's zoom closes in: a tall banded tower, its gallery and lantern room.
  const Vec2 lamp{w * 0.5f, shore - 50.0f};
  const float base = shore + 5.0f;
  Path mole;
  mole.addPolygon({{w * 0.36f, shore + 7.0f},
                   {w * 0.37f, shore + 2.5f},
                   {w * 0.62f, shore + 2.5f},
                   {w * 0.63f, shore + 7.0f}});
  fillPath(c, mole, hex(0x040508));
  const auto halfWidthAt = [&](float y) {
    return fm::mix(7.5f, 4.2f, fm::clamp01((base - y) / (base - lamp.y - 7.0f)));
  };
  const float towerTop = lamp.y + 7.0f;
  Path tower;
  tower.addPolygon({{lamp.x - halfWidthAt(base), base},
                    {lamp.x - halfWidthAt(towerTop), towerTop},
                    {lamp.x + halfWidthAt(towerTop), towerTop},
                    {lamp.x + halfWidthAt(base), base}});
  fillPath(c, tower, hex(0x1a1c26));
  // Red bands, and the side facing the lamp's own glow a little lighter.
  for (int band = 0; band < 3; ++band) {
    const float y0 = towerTop + 5.0f + fm::fl(band) * 13.0f;
    const float y1 = y0 + 6.5f;
    Path stripe;
    stripe.addPolygon({{lamp.x - halfWidthAt(y0), y0},
                       {lamp.x + halfWidthAt(y0), y0},
                       {lamp.x + halfWidthAt(y1), y1},
                       {lamp.x - halfWidthAt(y1), y1}});
    fillPath(c, stripe, hex(0x4a1418));
  }
  Path shade;
  shade.addPolygon({{lamp.x + 1.0f, towerTop},
                    {lamp.x + halfWidthAt(towerTop), towerTop},
                    {lamp.x + halfWidthAt(base), base},
                    {lamp.x + 1.5f, base}});
  fillPath(c, shade, Rgb{0.0f, 0.0f, 0.0f}, 0.45f);
  for (const float y : {towerTop + 24.0f, towerTop + 37.0f})
    addGlow(c, {lamp.x - 1.0f, y}, 1.6f, Rgb{1.0f, 0.8f, 0.45f} * 0.7f); // lit windows up the stair
  // Gallery with its rail, the glass lantern room, the dome and its vane.
  Path gallery;
  gallery.addRect(lamp.x - 7.0f, towerTop - 1.5f, 14.0f, 2.0f);
  gallery.addRect(lamp.x - 7.0f, towerTop - 4.5f, 14.0f, 0.7f);
  for (float x = -6.5f; x <= 6.6f; x += 3.25f) gallery.addRect(lamp.x + x - 0.3f, towerTop - 4.5f, 0.6f, 3.2f);
  fillPath(c, gallery, hex(0x07080c));
  Path glass;
  glass.addRect(lamp.x - 3.6f, lamp.y - 4.0f, 7.2f, 9.5f);
  fillPath(c, glass, Rgb{1.0f, 0.9f, 0.62f} * 0.9f);
  Path frameBars;
  for (const float x : {-3.8f, -1.2f, 1.2f, 3.4f})
    frameBars.addRect(lamp.x + x - 0.2f, lamp.y - 4.0f, 0.45f, 9.5f);
  fillPath(c, frameBars, hex(0x14100c), 0.8f);
  Path dome;
  dome.addPolygon({{lamp.x - 4.6f, lamp.y - 4.0f},
                   {lamp.x - 2.5f, lamp.y - 8.0f},
                   {lamp.x, lamp.y - 9.2f},
                   {lamp.x + 2.5f, lamp.y - 8.0f},
                   {lamp.x + 4.6f, lamp.y - 4.0f}});
  dome.addRect(lamp.x - 0.3f, lamp.y - 13.0f, 0.6f, 4.0f);
  fillPath(c, dome, hex(0x07080c));
  Mask beam(c.width(), c.height());
  Path wedge;
  wedge.addPolygon({lamp, {lamp.x - 200.0f, lamp.y - 52.0f}, {lamp.x - 200.0f, lamp.y - 6.0f}});
  fillPath(beam, wedge);
  blur(beam, 3);
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float b = beam.at(x, y);
    if (b <= 0.0f) return;
    const float fall = 1.0f - fm::clamp01((lamp.x - fm::fl(x)) / 220.0f);
    p += Rgb{1.0f, 0.9f, 0.65f} * (b * 0.55f * fall * fall);
  });
  addGlow(c, lamp, 18.0f, Rgb{1.0f, 0.9f, 0.6f});
  addHalo(c, lamp, 34.0f, Rgb{1.0f, 0.85f, 0.55f} * 0.18f);
  addSparkle(c, lamp, 7.0f, Rgb{1.0f, 0.95f, 0.8f} * 1.4f);

  // A freighter at anchor to the right, small boats with riding lights.
  const float ship = w * 0.8f;
  Path hull;
  hull.addPolygon({{ship, shore + 8.0f},
                   {ship + 70.0f, shore + 8.0f},
                   {ship + 76.0f, shore},
                   {ship + 50.0f, shore - 1.0f},
                   {ship + 48.0f, shore - 9.0f},
                   {ship + 38.0f, shore - 9.0f},
                   {ship + 36.0f, shore - 1.0f},
                   {ship - 4.0f, shore - 1.0f}});
  fillPath(c, hull, hex(0x05060a));
  for (int i = 0; i < 6; ++i)
    addGlow(c, {ship + 4.0f + fm::fl(i) * 12.0f, shore + 1.0f}, 2.2f, Rgb{1.0f, 0.85f, 0.55f} * 0.8f);
  addGlow(c, {ship + 43.0f, shore - 8.0f}, 3.0f, Rgb{1.0f, 0.9f, 0.7f});
  WaterStyle water;
  water.tint = {0.7f, 0.75f, 0.95f};
  water.ripple = 3.0f;
  water.darkening = 0.7f;
  water.glitter = 0.3f;
  water.streaks = 0.5f;
  reflectWater(c, static_cast<int>(shore + 8.0f), water, 2710U);

  // Small boats on the water, their riding lights trailing down in the ripples.
  Rng boats(2709U);
  for (int i = 0; i < 7; ++i) {
    const float x = boats.range(w * 0.05f, w * 0.95f);
    const float y = shore + boats.range(14.0f, 50.0f);
    const Rgb light = (i % 2 == 0 ? Rgb{1.0f, 0.2f, 0.1f} : Rgb{0.2f, 1.0f, 0.4f}) * 0.8f;
    addLine(c, {x, y + 1.0f}, {x, y + 14.0f}, 1.5f, light * 0.15f);
    fillRect(c, x - 6.0f, y - 2.0f, x + 6.0f, y, hex(0x030305));
    fillRect(c, x - 2.0f, y - 4.0f, x + 2.0f, y - 2.0f, hex(0x030305));
    fillRect(c, x - 0.3f, y - 11.0f, x + 0.3f, y - 2.0f, hex(0x030305));
    addGlow(c, {x, y - 11.0f}, 2.5f, light);
  }
}

} // namespace artgen
