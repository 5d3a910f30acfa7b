// Two swordsmen duel in a foundry hall lit from below by molten metal: their
// blades meet twice, and each clash throws a shower of sparks that arc and fall.
#include <iterator>

#include "tools/artgen/figures.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

constexpr float kClashes[] = {5.0f, 12.0f};

// How far into its strike each fighter is at time k: peaks at each clash.
float lungeAt(float k) {
  float best = 0.0f;
  for (const float t : kClashes) {
    const float d = (k - t) / 2.6f;
    best = fm::max(best, fm::exp(-d * d));
  }
  return best;
}

void drawHall(Raster& c, float k, float shake) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  fillVertical(
      c, Gradient{{0.0f, hex(0x050305)}, {0.5f, hex(0x1a0c08)}, {0.85f, hex(0x5a2208)}, {1.0f, hex(0xa04a10)}},
      0.0f, h);
  // Great windows high in the back wall, smoky light falling through.
  for (int i = 0; i < 4; ++i) {
    const float x = 18.0f + fm::fl(i) * 62.0f + shake;
    for (int row = 0; row < 44; ++row) {
      const float t = fm::fl(row) / 44.0f;
      const float grime = fbm2(fm::fl(i) * 7.0f, t * 3.0f, 3, 3404U);
      fillRect(c, x, 8.0f + fm::fl(row), x + 26.0f, 9.0f + fm::fl(row),
               mix(hex(0x6a7090), hex(0x2a2838), t) * (0.6f + 0.6f * grime));
    }
    for (int b = 1; b < 3; ++b)
      fillRect(c, x + fm::fl(b) * 8.7f - 0.5f, 8.0f, x + fm::fl(b) * 8.7f + 0.5f, 52.0f, hex(0x0a0808));
    fillRect(c, x, 29.5f, x + 26.0f, 30.5f, hex(0x0a0808));
    addLine(c, {x + 13.0f, 30.0f}, {x + 45.0f, h}, 26.0f, Rgb{0.5f, 0.55f, 0.7f} * 0.09f);
  }
  // Girders and hanging chains in silhouette.
  fillRect(c, 0.0f, 0.0f, w, 5.0f, hex(0x020101));
  for (int i = 0; i < 6; ++i) {
    const float x = fm::fl(i) * 48.0f + 10.0f + shake * 1.2f;
    fillRect(c, x, 0.0f, x + 5.0f, h * 0.8f, hex(0x060302));
    fillRect(c, x + 20.0f, 5.0f, x + 21.0f, 20.0f + fm::fl(i % 3) * 14.0f, hex(0x050302));
  }
  addFog(c, h * 0.62f, 14.0f, hex(0x6a3418), 0.5f, 3401U, k * 2.0f);
  // The floor glows with molten light from a channel behind the fighters.
  fillRect(c, 0.0f, h * 0.86f, w, h, hex(0x140804));
  addStreak(c, {w * 0.5f + shake, h * 0.86f}, w * 0.7f, 1.6f, Rgb{1.0f, 0.5f, 0.1f} * 1.2f);
  addHalo(c, {w * 0.5f + shake, h * 1.1f}, 40.0f, Rgb{1.0f, 0.4f, 0.08f} * 0.7f, 1.2f);
}

void drawSpark(Raster& c, Vec2 origin, Rng& rng, float age) {
  const float angle = rng.range(-fm::kPi, 0.15f); // mostly upward and sideways
  const float speed = rng.range(4.0f, 16.0f);
  const float life = rng.range(3.0f, 8.0f);
  if (age < 0.0f || age > life) return;
  const Vec2 v{fm::cos(angle) * speed, fm::sin(angle) * speed * 0.8f};
  const auto at = [&](float t) { return Vec2{origin.x + v.x * t, origin.y + v.y * t + 0.9f * t * t}; };
  const float heat = 1.0f - age / life;
  const Rgb col = mix(Rgb{1.0f, 0.35f, 0.05f}, Rgb{1.0f, 0.95f, 0.7f}, heat);
  addLine(c, at(fm::max(0.0f, age - 0.6f)), at(age), 0.9f, col * (1.4f * heat), true);
}

} // namespace

Raster drawSparksClip(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float k = fm::fl(frame) * 18.0f / fm::fl(frameCount > 1 ? frameCount - 1 : 1);
  float shake = 0.0f;
  for (const float t : kClashes)
    if (k >= t && k < t + 3.0f) shake += 2.5f * (1.0f - (k - t) / 3.0f) * ((frame % 2 == 0) ? 1.0f : -1.0f);
  drawHall(c, k, shake * 0.4f);

  const float lunge = lungeAt(k);
  const float floorY = h * 0.86f;
  const float fighterH = 68.0f;
  const float gap = 42.0f - 14.0f * lunge;
  const Vec2 clash{w * 0.5f + shake, floorY - fighterH * 0.86f};
  const Figure left =
      figure({clash.x - gap + shake, floorY - fighterH * 0.5f}, fighterH, 1.0f, fightingPose(lunge));
  Pose rightPose = fightingPose(lunge * 0.8f);
  rightPose.coat = 1.0f;
  const Figure right = figure({clash.x + gap + shake, floorY - fighterH * 0.5f}, fighterH, -1.0f, rightPose);

  Mask bodies(width, height);
  fillEach(bodies, left.path);
  fillEach(bodies, right.path);
  paint(c, bodies, hex(0x030202));
  // Molten light catches their lower edges.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float edge = bodies.at(x, y) - bodies.get(x, y + 1);
    if (edge > 0.0f) p += Rgb{1.0f, 0.5f, 0.15f} * (edge * 0.5f);
  });

  // Blades from each hand toward the meeting point, crossing there.
  const auto tipFrom = [&](Vec2 hand, float side) {
    // Held high between clashes, swept down onto the meeting point in a strike.
    const Vec2 raised = hand + Vec2{side * 8.0f, -34.0f};
    const Vec2 aim = clash + Vec2{side * 10.0f, -6.0f};
    const Vec2 tip = lerp(raised, aim, lunge);
    const Vec2 d = tip - hand;
    return hand + d * (36.0f / fm::max(length(d), 1.0f));
  };
  const Vec2 tipL = tipFrom(left.handFront, 1.0f);
  const Vec2 tipR = tipFrom(right.handFront, -1.0f);
  addLine(c, left.handFront, tipL, 1.3f, Rgb{0.8f, 0.85f, 1.0f} * 0.8f);
  addLine(c, right.handFront, tipR, 1.3f, Rgb{1.0f, 0.8f, 0.6f} * 0.8f);

  // Sparks from every clash already struck.
  for (std::size_t i = 0; i < std::size(kClashes); ++i) {
    const float age = k - kClashes[i];
    if (age < 0.0f) continue;
    Rng rng(3402U + static_cast<std::uint32_t>(i));
    for (int s = 0; s < 120; ++s) drawSpark(c, clash, rng, age - rng.range(0.0f, 1.5f));
    const float flash = fm::exp(-age * 1.2f);
    addHalo(c, clash, 10.0f, Rgb{1.0f, 0.8f, 0.5f} * (1.2f * flash), 1.3f);
    addGlow(c, clash, 12.0f, Rgb{1.0f, 1.0f, 0.9f} * (2.0f * flash));
    addStreak(c, clash, 120.0f * flash, 1.2f, Rgb{1.0f, 0.7f, 0.4f} * flash);
  }

  bloom(c, 0.65f, 4, 0.5f);
  vignette(c, 0.8f);
  grain(c, 0.035f, 3403U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
