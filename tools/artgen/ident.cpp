// The opening ident: the emblem over a busy, glittering backdrop of energy clouds
// and streaming lights, nearly still from frame to frame, only shimmering.
#include "tools/artgen/emblem.h"
#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"

namespace artgen {

Canvas drawIdent(int frame, int frameCount, int width, int height) {
  Canvas c(width, height);
  const float w = fm::fl(width);
  const float h = fm::fl(height);
  const float t = fm::fl(frame) / fm::fl(frameCount > 1 ? frameCount - 1 : 1);  // 0..1
  fillVertical(c, Gradient{{0.0f, hex(0x03050c)}, {0.5f, hex(0x0a1430)}, {1.0f, hex(0x040610)}}, 0.0f, h);
  addNebula(c, 1720U, {hex(0x1a5a9a), hex(0x6a2a8a), 0.02f, 0.7f, 1.8f}, {t * 6.0f, 0.0f});

  // Streams of light flowing sideways behind the emblem.
  Rng rng(1721U);
  for (int i = 0; i < 70; ++i) {
    const float y = rng.range(0.0f, h);
    const float len = rng.range(10.0f, 60.0f);
    const float speed = rng.range(2.0f, 6.0f);
    const float x = fm::fract(rng.unit() + t * speed * 0.08f) * (w + len) - len;
    const float b = rng.range(0.05f, 0.35f) * (1.0f - 0.6f * fm::abs(y - h * 0.5f) / h);
    const Rgb col = rng.chance(0.7f) ? Rgb{0.3f, 0.6f, 1.0f} : Rgb{0.9f, 0.5f, 1.0f};
    addLine(c, {x, y}, {x + len, y}, 0.8f, col * b, true);
  }
  addStars(c, 1722U, 160, h, 0.8f, t * 6.0f);

  const Vec2 centre{w * 0.5f, h * 0.5f};
  const float pulse = 1.0f + 0.06f * fm::sin(t * fm::kTau);
  addHalo(c, centre, 30.0f, Rgb{0.2f, 0.4f, 1.0f} * (0.35f * pulse));
  addRays(c, centre, 90.0f, Rgb{0.4f, 0.6f, 1.0f} * 0.35f, 1723U, 30.0f, 3.0f);
  drawEmblem(c, centre, h * 0.3f, 0.2f + 0.1f * t, pulse);
  addStreak(c, centre, w * 0.45f, 0.8f, Rgb{0.6f, 0.8f, 1.0f} * (0.5f * pulse));

  bloom(c, 0.65f, 4, 0.45f);
  vignette(c, 0.8f);
  grain(c, 0.035f, 1724U + static_cast<std::uint32_t>(frame));
  return c;
}

}  // namespace artgen
