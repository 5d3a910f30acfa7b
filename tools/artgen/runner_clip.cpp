// A figure runs over the rooftops under a huge rising moon and leaps a gap
// between two buildings; the city behind slides past slower.
#include "tools/artgen/city.h"
#include "tools/artgen/figures.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

// The rooftops the runner crosses, in world x (the runner runs toward -x).
constexpr float kGapNear = -30.0f; // edge the runner leaps from
constexpr float kGapFar = -58.0f;  // edge the runner lands on
constexpr float kRunnerHeight = 44.0f;

float roofY(float worldX, float h) {
  if (worldX > kGapNear) return h * 0.8f;
  if (worldX > kGapFar) return h * 2.0f; // the gap: a fall into the dark
  return h * 0.84f;
}

void drawRoofs(Raster& c, float camera, float h) {
  const Rgb roof = hex(0x040306);
  const float w = fm::fl(c.width());
  // Near roof (right) and far roof (left) of the gap.
  const float gapNear = kGapNear - camera;
  const float gapFar = kGapFar - camera;
  fillRect(c, gapNear, roofY(kGapNear + 1.0f, h), w + 2.0f, h, roof);
  fillRect(c, -2.0f, roofY(kGapFar - 1.0f, h), gapFar, h, roof);
  // Parapets, a water tank, vents and an antenna, fixed to the world.
  const float top = roofY(0.0f, h);
  fillRect(c, gapNear, top - 3.0f, gapNear + 60.0f, top, roof);
  fillRect(c, 70.0f - camera, top - 10.0f, 80.0f - camera, top, roof);
  fillRect(c, 2.0f - camera, top - 34.0f, 22.0f - camera, top - 16.0f, roof);
  for (int leg = 0; leg < 3; ++leg)
    fillRect(c, 3.0f + fm::fl(leg) * 8.5f - camera, top - 17.0f, 4.2f + fm::fl(leg) * 8.5f - camera, top, roof);
  fillRect(c, 110.0f - camera, top - 50.0f, 111.0f - camera, top, roof);
  addGlow(c, {110.5f - camera, top - 50.0f}, 2.5f, Rgb{1.0f, 0.2f, 0.1f} * 0.8f);
  const float lower = roofY(kGapFar - 1.0f, h);
  fillRect(c, gapFar - 40.0f, lower - 8.0f, gapFar - 22.0f, lower, roof);
  fillRect(c, gapFar - 110.0f, lower - 22.0f, gapFar - 84.0f, lower, roof);
  // Rim of moonlight along the roof edges.
  fillRect(c, gapNear, roofY(0.0f, h), gapNear + 1.0f, h, hex(0xd08a60), 0.5f);
  fillRect(c, -2.0f, h * 0.84f, gapFar, h * 0.84f + 0.8f, hex(0xd08a60), 0.4f);
}

} // namespace

Raster drawRunnerClip(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float k = fm::fl(frame) * 18.0f / fm::fl(frameCount > 1 ? frameCount - 1 : 1);

  fillVertical(
      c, Gradient{{0.0f, hex(0x05060e)}, {0.45f, hex(0x1a1426)}, {0.75f, hex(0x5a2a2a)}, {1.0f, hex(0x2a1010)}},
      0.0f, h);
  addStars(c, 3060U, 80, h * 0.5f, 0.6f);
  const Vec2 moon{w * 0.54f - k * 0.3f, h * 0.46f};
  addMoon(c, moon, 44.0f, hex(0xf0c89a), 1.0f, 3061U);
  addClouds(c, 3062U, {hex(0x2a1620), hex(0xf0a070), 0.03f, 0.35f, 0.18f, 4.0f, 0.25f, 0.75f}, k * 1.5f);

  // Runner in world x, camera following a little behind.
  const float speed = 9.5f;
  const float runnerX = -k * speed + 40.0f;
  const float camera = -k * 4.0f - 150.0f;

  CityStyle far;
  far.groundY = h * 0.9f;
  far.minHeight = 10.0f;
  far.maxHeight = 34.0f;
  far.minWidth = 8.0f;
  far.maxWidth = 18.0f;
  far.body = hex(0x120a10);
  far.haze = hex(0x4a2020);
  far.windowSize = 0.6f;
  far.lit = 0.2f;
  far.windowBrightness = 0.5f;
  far.xOffset = camera * 0.35f;
  drawCity(c, far, 3063U);
  addFog(c, h * 0.82f, 8.0f, hex(0x5a2a24), 0.5f, 3064U, camera * 0.35f);
  drawRoofs(c, camera, h);

  // The leap: from the near edge, over the gap, onto the lower roof.
  const float jumpStart = kGapNear + 14.0f;
  const float jumpEnd = kGapFar - 12.0f;
  const float hipHeight = 0.52f * kRunnerHeight;
  float hipY = roofY(runnerX, h) - hipHeight;
  Pose pose = runningPose(fm::fract(k * 0.27f));
  hipY -= 1.2f * fm::abs(fm::sin(k * 0.27f * fm::kTau));
  if (runnerX < jumpStart && runnerX > jumpEnd) {
    const float u = (jumpStart - runnerX) / (jumpStart - jumpEnd);
    const float y0 = h * 0.8f - hipHeight;
    const float y1 = h * 0.84f - hipHeight;
    hipY = fm::mix(y0, y1, u) - 24.0f * 4.0f * u * (1.0f - u);
    pose = runningPose(0.25f);
    pose.thighFront = 1.1f;
    pose.shinFront = 0.2f;
    pose.thighBack = -0.7f;
    pose.shinBack = -1.4f;
    pose.upperArmFront = 2.2f;
    pose.forearmFront = 2.6f;
    pose.upperArmBack = -1.2f;
    pose.forearmBack = -0.6f;
    pose.lean = 0.35f;
  }
  const Figure runner = figure({runnerX - camera, hipY}, kRunnerHeight, -1.0f, pose);
  Mask body(width, height);
  fillEach(body, runner.path);
  paint(c, body, hex(0x020203));
  // Moonlight rims the runner's back.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float edge = body.at(x, y) - body.get(x + 1, y - 1);
    if (edge > 0.0f) p += Rgb{1.0f, 0.7f, 0.45f} * (edge * 0.25f);
  });
  bloom(c, 0.7f, 5, 0.4f);
  vignette(c, 0.75f);
  grain(c, 0.035f, 3065U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
