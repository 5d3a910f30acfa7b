// The full-screen title picture: the show's name in metal over a night sky,
// a light rising behind misty mountains, a lake, a watcher on the shore.
#include "tools/artgen/scenes.h"

#include "tools/artgen/figures.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/light.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"
#include "tools/artgen/title_look.h"

#include <utility>

namespace artgen {
namespace {

// The inked left and right of a path: where its letters actually begin and
// end, whatever the side bearings of the first and last.
std::pair<float, float> inkedSpan(const Path& path) {
  float left = 1e9f;
  float right = -1e9f;
  for (const Contour& contour : path.contours())
    for (const Vec2 p : contour) {
      left = fm::min(left, p.x);
      right = fm::max(right, p.x);
    }
  return {left, right};
}

// The path moved so its ink is centred on `centre`, baseline at `baseline`.
Path centred(const Path& path, float centre, float baseline) {
  const auto [left, right] = inkedSpan(path);
  return path.transformed(Affine::translate(centre - (left + right) * 0.5f, baseline));
}

} // namespace

Raster drawTitleStill(int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  fillVertical(c,
               Gradient{{0.0f, hex(0x020308)},
                        {0.35f, hex(0x0a0f26)},
                        {0.62f, hex(0x1d1a3c)},
                        {0.75f, hex(0x40264a)},
                        {0.82f, hex(0x7a3a3c)},
                        {1.0f, hex(0x1a0c14)}},
               0.0f, h);
  addNebula(c, 3601U, {hex(0x2a3a8a), hex(0x7a2a6a), 0.011f, 0.55f, 2.2f});
  addStars(c, 3602U, 260, h * 0.75f, 0.9f);

  const Vec2 sun{w * 0.56f, h * 0.7f};
  addHalo(c, sun, 40.0f, Rgb{1.0f, 0.55f, 0.3f} * 0.55f, 1.2f);
  addRays(c, sun, h * 0.6f, Rgb{1.0f, 0.7f, 0.45f} * 0.5f, 3603U, 36.0f, 2.5f);
  addGlow(c, sun, 30.0f, Rgb{1.0f, 0.85f, 0.6f} * 1.4f);

  const std::vector<float> far = ridgeLine(width, {h * 0.78f, 46.0f, 0.018f, 0.7f, 0.0f}, 3604U);
  fillBelow(c, far, hex(0x2a1830), hex(0x120a16), 40.0f, Rgb{1.0f, 0.55f, 0.35f} * 0.6f, 1.2f);
  addFog(c, h * 0.79f, 6.0f, hex(0x6a3a48), 0.55f, 3605U);
  // A still lake below holds the glow and the peaks.
  WaterStyle lake;
  lake.tint = {0.85f, 0.75f, 0.85f};
  lake.ripple = 1.5f;
  lake.darkening = 0.7f;
  lake.glitter = 0.25f;
  lake.streaks = 0.3f;
  reflectWater(c, static_cast<int>(h * 0.8f), lake, 3606U);
  // A rocky point at the lower left, and someone standing on it, looking at
  // the light: tall enough to read as a person, lit along the side that faces
  // the sunrise.
  Path rock;
  rock.moveTo({-2.0f, h * 0.87f})
      .lineTo({w * 0.1f, h * 0.855f})
      .lineTo({w * 0.22f, h * 0.86f})
      .lineTo({w * 0.3f, h * 0.885f})
      .lineTo({w * 0.42f, h * 0.94f})
      .lineTo({w * 0.55f, h + 2.0f})
      .lineTo({-2.0f, h + 2.0f});
  fillPath(c, rock, hex(0x040205));
  addLine(c, {w * 0.1f, h * 0.855f}, {w * 0.3f, h * 0.885f}, 0.9f, Rgb{1.0f, 0.6f, 0.4f} * 0.5f);
  Pose pose = standingPose();
  pose.coat = 1.0f;
  const float walkerHeight = 40.0f;
  const Figure walker = figure({w * 0.2f, h * 0.858f - walkerHeight * 0.52f}, walkerHeight, 1.0f, pose);
  Mask walkerMask(width, height);
  fillEach(walkerMask, walker.path);
  paint(c, walkerMask, hex(0x07040a));
  addRimLight(c, walkerMask, 1.0f, -0.4f, Rgb{1.0f, 0.65f, 0.42f} * 1.3f);
  addFog(c, h * 0.87f, 8.0f, hex(0x2a1420), 0.3f, 3607U, 50.0f);

  // The name: "Vorlex" large, "Quenderel" beneath, a rule of light between,
  // each word's ink centred with an even margin of about 18 px either side of
  // the wider one.
  const float top1 = h * 0.27f;
  const TextLayout vorlex = layoutText("Vorlex", 56.0f, 0.01f);
  const TextLayout quenderel = layoutText("Quenderel", 34.0f, 0.02f);
  const float base1 = top1 + vorlex.capHeight;
  const float top2 = base1 + 26.0f;
  const float base2 = top2 + quenderel.capHeight;
  const Path letters = centred(vorlex.path, w * 0.5f, base1);
  const Path second = centred(quenderel.path, w * 0.5f, base2);
  const auto [left1, right1] = inkedSpan(letters);
  const auto [left, right] = inkedSpan(second);

  TitleLook look;
  look.glow = Rgb{0.35f, 0.5f, 1.0f} * 0.45f;
  look.glowRadius = 7.0f;
  look.edge = Rgb{0.7f, 0.8f, 1.0f} * 0.45f;
  look.metalLow = hex(0x4a3a40);
  look.metalBottom = hex(0xd0a070);
  look.sheen = 0.3f;
  const Mask m1 = lettersMask(letters, width, height);
  drawTitle(c, m1, top1, base1, left1, right1, look);
  look.sheen = 0.7f;
  const Mask m2 = lettersMask(second, width, height);
  drawTitle(c, m2, top2, base2, left, right, look);

  const float ruleY = (base1 + top2) * 0.5f;
  addStreak(c, {w * 0.5f, ruleY}, w * 0.48f, 0.7f, Rgb{0.7f, 0.85f, 1.0f} * 1.1f);
  addStreak(c, {w * 0.5f, ruleY}, w * 0.3f, 2.5f, Rgb{0.3f, 0.45f, 1.0f} * 0.4f);
  addSparkle(c, {w * 0.5f, ruleY}, 6.0f, Rgb{0.9f, 0.95f, 1.0f});

  bloom(c, 0.7f, 6, 0.5f);
  vignette(c, 0.75f);
  grain(c, 0.03f, 3608U);
  return c;
}

} // namespace artgen
