// A point of light over a dark valley grows into a burst that floods the screen
// with white, then dies away through embers into the dark.
#include "tools/artgen/light.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

// How far the burst has grown, how white the screen is, and how dark the end is,
// for each of the run's frames.
struct BurstState {
  float radius;
  float whiteout;
  float embers; // warm afterglow once the white has gone
  float dark;   // 1 when the screen has gone black
  float phase;  // the frame on the 16-frame timeline
};

BurstState stateAt(int frame, int frameCount) {
  // The run plays 16 frames; the growth takes the first 11, the fall the last 5.
  const float k = fm::fl(frame) * 15.0f / fm::fl(frameCount > 1 ? frameCount - 1 : 1);
  BurstState s{};
  s.radius = 1.5f * fm::pow(1.72f, fm::min(k, 11.0f));
  s.whiteout = fm::smoothstep(7.0f, 11.0f, k) * (1.0f - fm::smoothstep(12.0f, 14.0f, k));
  s.embers = fm::smoothstep(11.5f, 12.5f, k) * (1.0f - fm::smoothstep(13.0f, 15.0f, k));
  s.dark = fm::smoothstep(12.0f, 15.0f, k);
  s.phase = k;
  return s;
}

} // namespace

Raster drawLightBurst(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const BurstState s = stateAt(frame, frameCount);
  const Vec2 source{w * 0.5f, h * 0.6f};
  const float grow = fm::clamp01(s.radius / (h * 0.8f));

  fillVertical(c, Gradient{{0.0f, hex(0x010206)}, {0.6f, hex(0x0a0d20)}, {1.0f, hex(0x05040a)}}, 0.0f, h);
  addNebula(c, 2710U, {hex(0x20306a), hex(0x4a2050), 0.012f, 0.35f, 2.4f});
  addStars(c, 2711U, 220, h * 0.62f, 0.8f * (1.0f - grow));

  // The burst, as light on the sky: a hot core, a halo, rays and a lens streak.
  // Once the white has passed, the burst itself is spent.
  const float power = (0.4f + 1.6f * grow) * (1.0f - fm::smoothstep(11.5f, 13.0f, s.phase));
  addHalo(c, source, s.radius * 0.6f + 1.0f, Rgb{0.6f, 0.75f, 1.0f} * (0.6f * power), 1.3f);
  addRays(c, source, s.radius * 2.0f + 8.0f, Rgb{0.75f, 0.85f, 1.0f} * (0.7f * power), 2712U, 48.0f, 2.5f);
  addGlow(c, source, s.radius * 0.5f + 4.0f, Rgb{1.0f, 0.97f, 0.9f} * (1.5f * power));
  addStreak(c, source, s.radius * 3.0f + 20.0f, 1.0f + s.radius * 0.02f, Rgb{0.5f, 0.7f, 1.0f} * power);

  // The valley walls stand black against the light, their crests lit by it.
  const Rgb rim = Rgb{0.9f, 0.9f, 1.0f} * ((0.2f + 1.5f * grow) * (1.0f - s.embers));
  const std::vector<float> far = ridgeLine(width, {h * 0.66f, 40.0f, 0.02f, 0.75f, 0.0f}, 2713U);
  fillBelow(c, far, mix(hex(0x0c0c18), hex(0x303040), grow), hex(0x050508), 60.0f, rim * 0.6f, 1.2f);
  const std::vector<float> near = ridgeLine(width, {h * 0.84f, 70.0f, 0.012f, 0.55f, 40.0f}, 2714U);
  fillBelow(c, near, hex(0x040406), hex(0x010102), 40.0f, rim * 0.5f, 1.0f);

  // White floods everything, then turns to embers and dark.
  forEachPixel(c, [&](int, int y, Rgb& p) {
    p = mix(p, Rgb{1.3f, 1.3f, 1.3f}, s.whiteout);
    const float warm = 1.0f - fm::fl(y) / h * 0.5f;
    p = mix(p, Rgb{1.0f, 0.45f, 0.15f} * warm, s.embers * 0.7f);
    p *= 1.0f - s.dark;
  });
  if (s.embers > 0.0f && s.dark < 1.0f)
    addHalo(c, source, 60.0f, Rgb{1.0f, 0.35f, 0.1f} * (0.6f * s.embers * (1.0f - s.dark)), 1.5f);
  vignette(c, 0.7f * (1.0f - s.whiteout));
  grain(c, 0.03f * (1.0f - s.dark), 2715U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
