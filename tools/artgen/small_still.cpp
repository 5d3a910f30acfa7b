// The small still: a sail on a calm sea under the last of the sunset.
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {

// Painted back to front: the sky and sun are finished before the water, and the boat goes on after
// it, over the sea.
Raster drawSmallStill(int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float horizon = h * 0.62f;
  fillVertical(c, Gradient{{0.0f, hex(0x0a0a20)}, {0.55f, hex(0x6a2a4a)}, {0.62f, hex(0xffa060)}}, 0.0f, horizon);
  addStars(c, 1821U, 60, h * 0.3f, 0.6f);
  // With its soft edge this band ends at 0.65 of the height, just below the horizon at 0.62.
  addClouds(c, 1822U, {hex(0x3a1a30), hex(0xffa070), 0.04f, 0.4f, 0.2f, 5.0f, 0.15f, 0.55f});
  const Vec2 sun{w * 0.35f, horizon};
  addGlow(c, sun, 26.0f, Rgb{1.0f, 0.75f, 0.45f});
  addHalo(c, sun, 20.0f, Rgb{1.0f, 0.5f, 0.3f} * 0.4f);
  WaterStyle sea;
  sea.tint = {0.8f, 0.7f, 0.75f};
  sea.ripple = 2.0f;
  sea.glitter = 0.5f;
  reflectWater(c, static_cast<int>(horizon), sea, 1823U);
  Path boat;
  // Only the boat's position follows the picture size; its hull and sails are fixed in pixels, 24
  // wide and reaching 22 above the horizon.
  const float x = w * 0.68f;
  boat.addPolygon({{x - 12.0f, horizon + 4.0f},
                   {x + 12.0f, horizon + 4.0f},
                   {x + 9.0f, horizon + 7.0f},
                   {x - 9.0f, horizon + 7.0f}});
  boat.addPolygon({{x, horizon + 3.0f}, {x, horizon - 22.0f}, {x + 11.0f, horizon + 3.0f}});
  boat.addPolygon({{x - 1.0f, horizon + 3.0f}, {x - 1.0f, horizon - 18.0f}, {x - 9.0f, horizon + 3.0f}});
  fillPath(c, boat, hex(0x0a0610));
  // Last, so that the darkened corners and the grain cover the boat as well.
  vignette(c, 0.7f);
  grain(c, 0.03f, 1824U);
  return c;
}

} // namespace artgen
