// A city skyline at night across a river: towers crowded with lit windows,
// searchlights sweeping low clouds, a bridge of lamps, every light doubled in the water.
#include "tools/artgen/city.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/panoramas.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {

// Works from back to front, because later calls cover or brighten what is already there. Whatever
// should show in the river has to be drawn before reflectWater.
void drawCitySkyline(Raster& c) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  const float river = h * 0.7f;
  fillVertical(
      c, Gradient{{0.0f, hex(0x04040c)}, {0.35f, hex(0x0e0c24)}, {0.6f, hex(0x3a1e44)}, {0.7f, hex(0x6a3050)}},
      0.0f, river);
  addStars(c, 3271U, 200, h * 0.35f, 0.6f);
  // Searchlights from the towers up into the clouds.
  for (int i = 0; i < 4; ++i) {
    // The four beams start at 0.2, 0.4, 0.6 and 0.8 of the width and lean by -40, 60, -80 and 100
    // pixels at the top.
    const Vec2 base{w * (0.2f + 0.2f * fm::fl(i)), river - 30.0f};
    const float lean = (i % 2 == 0 ? -1.0f : 1.0f) * (40.0f + 20.0f * fm::fl(i));
    // A fresh mask for each beam lets their light add up where they cross; a shared mask would
    // merge them into one union.
    Mask m(c.width(), c.height());
    Path beam;
    beam.addPolygon({base, {base.x + lean - 10.0f, 0.0f}, {base.x + lean + 10.0f, 0.0f}});
    fillPath(m, beam);
    blur(m, 3);
    addLight(c, m, Rgb{0.6f, 0.65f, 1.0f} * 0.22f);
  }
  addClouds(c, 3272U, {hex(0x1a1430), hex(0xd08aa0), 0.014f, 0.55f, 0.25f, 4.0f, 0.0f, 0.45f});

  CityStyle far;
  far.groundY = river;
  far.minHeight = 30.0f;
  far.maxHeight = 120.0f;
  far.minWidth = 6.0f;
  far.maxWidth = 16.0f;
  far.body = hex(0x1a1230);
  far.haze = hex(0x5a2a50);
  far.windowSize = 0.6f;
  far.lit = 0.3f;
  far.windowBrightness = 0.55f;
  far.downtown = 0.55f;
  drawCity(c, far, 3273U);
  addFog(c, river - 20.0f, 14.0f, hex(0x5a2a50), 0.4f, 3274U);
  addHalo(c, {w * 0.5f, river}, 60.0f, Rgb{0.9f, 0.4f, 0.5f} * 0.18f, 1.5f);
  // The copy carries over groundY and downtown, which are not set again below, so changing either
  // for the far row moves the near one too.
  CityStyle near = far;
  near.minHeight = 16.0f;
  near.maxHeight = 165.0f;
  near.minWidth = 12.0f;
  near.maxWidth = 30.0f;
  near.body = hex(0x07060e);
  near.haze = hex(0x241430);
  near.rim = hex(0x7a6aa8);
  near.windowSize = 1.0f;
  near.lit = 0.32f;
  near.windowBrightness = 0.9f;
  near.xOffset = 151.0f;
  drawCity(c, near, 3275U);
  addFog(c, river - 6.0f, 6.0f, hex(0x6a3048), 0.45f, 3277U, 200.0f);
  fillRect(c, 0.0f, river - 3.0f, w, river, hex(0x050408));
  for (int i = 0; i < c.width(); i += 3) { // street lights along the embankment
    const float x = fm::fl(i) + 1.0f;
    // The fractional part varies the lamps between half and full brightness: at x = 1 the factor
    // is 0.685.
    c.addSplat(x, river - 2.0f, Rgb{1.0f, 0.7f, 0.35f} * (0.5f + 0.5f * fm::fract(x * 0.37f)));
  }

  // A bridge across the river: deck, arches of cable, lamps.
  const float deck = river + 16.0f;
  const float x0 = w * 0.08f;
  const float x1 = w * 0.58f;
  for (int i = 0; i < c.width(); ++i) {
    const float x = fm::fl(i);
    if (x < x0 || x > x1) continue;
    const float u = (x - x0) / (x1 - x0);
    // y grows downward, so subtracting lifts the cable: level with the deck at both ends, 26
    // pixels above it at the middle.
    const float y = deck - 26.0f * fm::sin(u * fm::kPi);
    addRect(c, x, y, x + 1.0f, y + 0.8f, Rgb{0.9f, 0.6f, 0.5f} * 0.35f);
    // Every fifth column also gets a faint hanger from the cable down to the deck.
    if (i % 5 == 0) addRect(c, x, y, x + 0.5f, deck, Rgb{0.7f, 0.5f, 0.6f} * 0.12f);
  }
  fillRect(c, x0, deck, x1, deck + 3.0f, hex(0x050408));
  // Counting to 24 inclusive puts a lamp on each end of the deck.
  for (int i = 0; i <= 24; ++i)
    addGlow(c, {x0 + (x1 - x0) * fm::fl(i) / 24.0f, deck - 1.0f}, 3.0f, Rgb{1.0f, 0.75f, 0.4f} * 0.9f);

  WaterStyle water;
  water.tint = {0.8f, 0.75f, 0.95f};
  water.ripple = 3.5f;
  water.darkening = 0.7f;
  water.glitter = 0.35f;
  water.streaks = 0.5f;
  // The deck lies 16 pixels below this waterline, so it and its lamps are drawn again afterwards.
  reflectWater(c, static_cast<int>(river), water, 3276U);
  // The bridge stands in the water, in front of the reflections.
  fillRect(c, x0, deck, x1, deck + 3.0f, hex(0x050408));
  // These positions repeat those of the first lamp loop; change both together, or the lamps and
  // their reflections part.
  for (int i = 0; i <= 24; ++i) {
    const float x = x0 + (x1 - x0) * fm::fl(i) / 24.0f;
    addGlow(c, {x, deck - 1.0f}, 3.0f, Rgb{1.0f, 0.75f, 0.4f} * 0.9f);
  }
}

} // namespace artgen
