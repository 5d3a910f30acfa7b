// The opening ident: the emblem over a busy, glittering backdrop of energy clouds
// and streaming lights, nearly still from frame to frame, only shimmering, while
// one gleam travels across the emblem's metal.
#include "tools/artgen/emblem.h"
#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"

namespace artgen {

Raster drawIdent(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float t = fm::fl(frame) / fm::fl(frameCount > 1 ? frameCount - 1 : 1); // 0..1
  fillVertical(c, Gradient{{0.0f, hex(0x03050c)}, {0.5f, hex(0x0a1430)}, {1.0f, hex(0x040610)}}, 0.0f, h);
  addNebula(c, 1720U, {hex(0x1a5a9a), hex(0x6a2a8a), 0.02f, 0.7f, 1.8f}, {t * 1.5f, 0.0f});

  // A faint hexagonal lattice, as if seen through glass.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float u = fm::fl(x) / 9.0f;
    const float v = fm::fl(y) / 7.8f;
    const float row = fm::floor(v);
    const float shifted = u + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
    const float dx = fm::abs(fm::fract(shifted) - 0.5f);
    const float dy = fm::abs(fm::fract(v) - 0.5f);
    const float edge = fm::smoothstep(0.4f, 0.5f, fm::max(dx * 1.15f + dy * 0.5f, dy));
    const float near = 1.0f - fm::clamp01(fm::abs(fm::fl(y) - h * 0.5f) / (h * 0.7f));
    p += Rgb{0.15f, 0.35f, 0.8f} * (edge * 0.12f * near);
  });

  // Streams of light flowing sideways behind the emblem.
  Rng rng(1721U);
  for (int i = 0; i < 110; ++i) {
    const float y = rng.range(0.0f, h);
    const float len = rng.range(10.0f, 70.0f);
    const float speed = rng.range(2.0f, 6.0f);
    const float x = fm::fract(rng.unit() + t * speed * 0.008f) * (w + len) - len;
    const float b = rng.range(0.08f, 0.45f) * (1.0f - 0.6f * fm::abs(y - h * 0.5f) / h);
    const Rgb col = rng.chance(0.7f) ? Rgb{0.3f, 0.6f, 1.0f} : Rgb{0.9f, 0.5f, 1.0f};
    addLine(c, {x, y}, {x + len, y}, 0.8f, col * b, true);
  }
  addStars(c, 1722U, 200, h, 0.9f, t * 1.5f);

  const Vec2 centre{w * 0.5f, h * 0.5f};
  const float pulse = 1.0f + 0.06f * fm::sin(t * fm::kTau);
  addRays(c, centre, 110.0f, Rgb{0.4f, 0.6f, 1.0f} * 0.45f, 1723U, 30.0f, 3.0f);
  // Motes of light orbiting the emblem, each moving a little each frame.
  Rng motes(1725U);
  for (int i = 0; i < 90; ++i) {
    const float r = motes.range(h * 0.42f, h * 0.75f);
    const float start = motes.range(0.0f, fm::kTau);
    const float a = start + t * motes.range(0.03f, 0.08f);
    const Vec2 p{centre.x + r * 1.6f * fm::cos(a), centre.y + r * 0.55f * fm::sin(a)};
    const float twinkle = 0.6f + 0.4f * fm::sin(motes.range(0.0f, fm::kTau) + t * 9.0f);
    c.addSplat(p.x, p.y, Rgb{0.7f, 0.85f, 1.0f} * (motes.range(0.3f, 1.0f) * twinkle));
  }
  addHalo(c, centre, 20.0f, Rgb{0.2f, 0.4f, 1.0f} * (0.2f * pulse));
  // The gleam enters at the left as the run comes up from black and leaves at
  // the right as it goes back.
  drawEmblem(c, centre, h * 0.3f, -0.15f + 1.3f * t, pulse);
  addStreak(c, centre, w * 0.45f, 0.8f, Rgb{0.6f, 0.8f, 1.0f} * (0.5f * pulse));

  bloom(c, 0.65f, 4, 0.45f);
  vignette(c, 0.8f);
  grain(c, 0.035f, 1724U); // the same grain every frame: only the light moves
  return c;
}

} // namespace artgen
