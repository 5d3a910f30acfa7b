// The animated title: out of a burst of light the name settles in metal over a
// rushing tunnel of light, cracks, bursts into shards and sparks, and the dark
// closes on a last card with the emblem, which rises and dims away.
#include "tools/artgen/emblem.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/light.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/scenes.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/shatter.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/title_look.h"

namespace artgen {
namespace {

// The sequence's beats, in frames of a 44-frame run.
constexpr float kSettled = 20.0f; // lettering has settled
constexpr float kBreak = 24.5f;   // lettering bursts
constexpr float kGone = 37.0f;    // shards gone
constexpr float kDark = 42.0f;    // backdrop gone
constexpr float kCardIn = 35.0f;  // the closing card begins to show
constexpr float kCardUp = 39.0f;  // ... and is at full strength
constexpr float kCardOut = 43.0f; // ... then has dimmed almost to black

// How much of the white flash a pixel takes: all of it in the middle, falling
// off smoothly to nothing well inside the frame's edges.
float flashShare(int x, int y, int width, int height) {
  const float dx = (fm::fl(x) + 0.5f - fm::fl(width) * 0.5f) / (fm::fl(width) * 0.42f);
  const float dy = (fm::fl(y) + 0.5f - fm::fl(height) * 0.5f) / (fm::fl(height) * 0.40f);
  const float r2 = dx * dx + dy * dy;
  return fm::exp(-2.2f * r2) * (1.0f - fm::smoothstep(0.55f, 1.0f, r2));
}

// The first picture: a burst of light blooming from the middle over black,
// a hot white core with a warm rim that dies away before the edges.
void drawFlash(Raster& c) {
  const int w = c.width();
  const int h = c.height();
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float share = flashShare(x, y, w, h);
    const Rgb rim = Rgb{1.0f, 0.85f, 0.6f} * (0.9f * share);
    p = mix(rim, Rgb{1.35f, 1.35f, 1.35f}, share * share);
  });
  const Vec2 centre{fm::fl(w) * 0.5f, fm::fl(h) * 0.5f};
  addStreak(c, centre, fm::fl(w) * 0.36f, 1.2f, Rgb{1.0f, 0.95f, 0.85f} * 0.9f);
  addHalo(c, centre, 30.0f, Rgb{1.0f, 0.9f, 0.7f} * 0.6f);
}

void drawTunnel(Raster& c, float k, float brightness) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  fillVertical(c, Gradient{{0.0f, hex(0x02040a)}, {0.5f, hex(0x081226)}, {1.0f, hex(0x03050c)}}, 0.0f, h);
  addNebula(c, 1830U, {hex(0x1a6a8a), hex(0x8a4a1a), 0.018f, 0.65f, 1.6f}, {k * 2.5f, k * 0.6f});
  const Vec2 centre{w * 0.5f, h * 0.5f};
  Rng rng(1831U);
  for (int i = 0; i < 150; ++i) {
    const float a = rng.range(0.0f, fm::kTau);
    const float speed = rng.range(4.0f, 11.0f);
    const float start = rng.range(0.0f, 160.0f);
    const float r = fm::fract((start + speed * k) / 160.0f) * 160.0f;
    const Vec2 dir{fm::cos(a), fm::sin(a) * 0.75f};
    const float len = 4.0f + r * 0.35f;
    const float fade = fm::smoothstep(5.0f, 40.0f, r);
    const Rgb col = rng.chance(0.75f) ? Rgb{0.4f, 0.8f, 1.0f} : Rgb{1.0f, 0.65f, 0.3f};
    addLine(c, centre + dir * r, centre + dir * (r + len), 0.7f + r * 0.008f,
            col * (0.45f * fade * rng.range(0.4f, 1.0f)), true);
  }
  addHalo(c, centre, 22.0f, Rgb{0.3f, 0.6f, 1.0f} * 0.35f);
  forEachPixel(c, [&](int, int, Rgb& p) { p *= brightness; });
}

struct TitleLines {
  Path path;
  float top1, base1, top2, base2, left, right;
};

TitleLines titleLines(Vec2 centre, float scale) {
  const TextLayout a = layoutText("Vorlex", 44.0f * scale, 0.01f);
  const TextLayout b = layoutText("Quenderel", 27.0f * scale, 0.03f);
  const float gap = 11.0f * scale;
  const float total = a.capHeight + gap + b.capHeight;
  TitleLines t{};
  t.top1 = centre.y - total * 0.5f;
  t.base1 = t.top1 + a.capHeight;
  t.top2 = t.base1 + gap;
  t.base2 = t.top2 + b.capHeight;
  t.path = a.path.transformed(Affine::translate(centre.x - a.width * 0.5f, t.base1));
  t.path.append(b.path.transformed(Affine::translate(centre.x - b.width * 0.5f, t.base2)));
  t.left = centre.x - fm::max(a.width, b.width) * 0.5f;
  t.right = centre.x + fm::max(a.width, b.width) * 0.5f;
  return t;
}

TitleLook sequenceLook(float flash) {
  TitleLook look;
  look.glow = mix(Rgb{0.3f, 0.6f, 1.0f} * 0.4f, Rgb{1.0f, 1.0f, 1.0f}, flash);
  look.glowRadius = 4.0f + 10.0f * flash;
  look.edge = Rgb{0.7f, 0.9f, 1.0f} * 0.5f;
  look.metalTop = hex(0x5a6478);
  look.metalMid = hex(0xf4f6ff);
  look.metalLow = hex(0x3a3430);
  look.metalBottom = hex(0xe0b070);
  return look;
}

void drawShards(Raster& c, const TitleLines& t, float k) {
  const Mask mask = lettersMask(t.path, c.width(), c.height());
  const Shatter pieces(mask, 46, 1832U, {fm::fl(c.width()) * 0.5f, fm::fl(c.height()) * 0.55f});
  const float since = k - kBreak;
  const float time = since <= 0.0f ? 0.0f : 1.4f * fm::pow(since, 1.45f);
  const std::vector<Shatter::Sample> samples = pieces.render(time);
  if (since < 0.0f) {
    // Still whole: only the cracks, glowing hotter toward the break.
    const float heat = fm::smoothstep(kSettled, kBreak, k);
    Mask cracks(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const Shatter::Sample& s = samples[static_cast<std::size_t>(y) * c.width() + x];
        cracks.at(x, y) = s.cover * s.crack * heat;
      }
    addLight(c, cracks, Rgb{1.0f, 0.6f, 0.25f} * 2.2f);
    blur(cracks, 3);
    addLight(c, cracks, Rgb{1.0f, 0.5f, 0.2f} * 1.5f);
    return;
  }
  const TitleLook look = sequenceLook(0.0f);
  const Gradient metal{{0.0f, look.metalTop},  {0.42f, look.metalMid},   {0.5f, look.metalMid * 0.8f},
                       {0.53f, look.metalLow}, {0.8f, look.metalBottom}, {1.0f, look.metalLow * 0.8f}};
  const float fade = 1.0f - fm::smoothstep(kBreak + 5.0f, kGone, k);
  const float heat = fm::exp(-since * 0.25f);
  Mask glow(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Shatter::Sample& s = samples[static_cast<std::size_t>(y) * c.width() + x];
      if (s.cover <= 0.0f) continue;
      const float row = s.sourceY < t.top2 - 2.0f ? (s.sourceY - t.top1) / (t.base1 - t.top1)
                                                  : (s.sourceY - t.top2) / (t.base2 - t.top2);
      Rgb col = metal(fm::clamp01(row)) * 0.9f;
      col += Rgb{1.0f, 0.6f, 0.25f} * (s.crack * heat * 2.2f);
      c.over(x, y, col, s.cover * fade);
      glow.at(x, y) = s.cover * fade * (0.3f + s.crack * heat);
    }
  blur(glow, 4);
  addLight(c, glow, Rgb{1.0f, 0.55f, 0.2f} * (0.9f * heat + 0.2f));
}

void drawSparks(Raster& c, float k) {
  const float since = k - kBreak;
  if (since <= 0.0f) return;
  const Vec2 centre{fm::fl(c.width()) * 0.5f, fm::fl(c.height()) * 0.5f};
  Rng rng(1833U);
  for (int i = 0; i < 220; ++i) {
    const Vec2 start{centre.x + rng.range(-95.0f, 95.0f), centre.y + rng.range(-25.0f, 25.0f)};
    const float a = rng.range(0.0f, fm::kTau);
    const float speed = rng.range(3.0f, 14.0f);
    const Vec2 v{fm::cos(a) * speed * 1.3f, fm::sin(a) * speed - 3.0f};
    const float life = rng.range(4.0f, 13.0f);
    if (since > life) continue;
    const auto at = [&](float tm) { return Vec2{start.x + v.x * tm, start.y + v.y * tm + 0.45f * tm * tm}; };
    const float fade = 1.0f - since / life;
    const Rgb col = mix(Rgb{1.0f, 0.9f, 0.6f}, Rgb{1.0f, 0.4f, 0.1f}, 1.0f - fade);
    addLine(c, at(fm::max(0.0f, since - 0.7f)), at(since), 0.8f, col * (1.2f * fade), true);
  }
}

void drawClosingCard(Raster& c) {
  const float w = fm::fl(c.width());
  const float h = fm::fl(c.height());
  fillVertical(c, Gradient{{0.0f, hex(0x010103)}, {0.5f, hex(0x060a16)}, {1.0f, hex(0x010103)}}, 0.0f, h);
  const Vec2 centre{w * 0.5f, h * 0.4f};
  addHalo(c, centre, 26.0f, Rgb{0.2f, 0.35f, 0.8f} * 0.25f);
  drawEmblem(c, centre, 17.0f, 0.5f, 0.7f);
  const float ruleY = h * 0.68f;
  addStreak(c, {w * 0.5f, ruleY}, w * 0.3f, 0.6f, Rgb{0.5f, 0.7f, 1.0f} * 0.6f);
  const Path name = centredText("Vorlex Quenderel", 11.0f, {w * 0.5f, h * 0.8f}, 0.12f);
  const Mask m = lettersMask(name, c.width(), c.height());
  TitleLook look = sequenceLook(0.0f);
  look.glowRadius = 2.0f;
  look.glowStrength = 0.3f;
  look.edge = Rgb{0.5f, 0.6f, 0.8f} * 0.2f;
  drawTitle(c, m, h * 0.8f - 4.0f, h * 0.8f + 4.0f, w * 0.2f, w * 0.8f, look);
  vignette(c, 0.6f);
}

} // namespace

Raster drawTitleSequence(int frame, int frameCount, int width, int height) {
  Raster c(width, height);
  // Timed on the 44-frame run, whatever its length.
  const float k = fm::fl(frame) * 43.0f / fm::fl(frameCount > 1 ? frameCount - 1 : 1);
  if (frame == 0) {
    drawFlash(c);
    grain(c, 0.02f, 1834U);
    return c;
  }
  const float flash = fm::exp(-k * 0.75f);
  drawTunnel(c, k, 1.0f - fm::smoothstep(kGone - 6.0f, kDark, k));

  const Vec2 centre{fm::fl(width) * 0.5f, fm::fl(height) * 0.5f};
  if (k < kBreak) {
    // Settling in, then the glow drains away as cracks begin to burn through.
    const float scale = 1.0f + 0.14f * fm::exp(-(fm::min(k, kSettled) - 1.0f) * 0.28f);
    const TitleLines t = titleLines(centre, scale);
    const Mask m = lettersMask(t.path, width, height);
    TitleLook look = sequenceLook(flash);
    look.sheen = (k - 3.0f) / 15.0f;
    const float strain = fm::smoothstep(kSettled, kBreak, k);
    look.glowStrength = 1.0f - 0.7f * strain;
    drawTitle(c, m, t.top1, t.base2, t.left, t.right, look);
    if (strain > 0.0f) drawShards(c, t, k);
  } else if (k < kGone) {
    drawShards(c, titleLines(centre, 1.0f), k);
  }
  drawSparks(c, k);
  if (fm::abs(k - kBreak - 0.5f) < 1.0f) addHalo(c, centre, 40.0f, Rgb{1.0f, 0.8f, 0.6f} * 0.5f);

  bloom(c, 0.7f, 4, 0.4f);
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    p = mix(p, Rgb{1.3f, 1.3f, 1.3f}, flash * flashShare(x, y, width, height));
  });
  vignette(c, 0.7f);
  // Out of the dark the closing card rises, holds a moment and dims away, so
  // the run ends on a fade rather than a cut.
  const float cardUp = fm::smoothstep(kCardIn, kCardUp, k);
  if (cardUp > 0.0f) {
    Raster card(width, height);
    drawClosingCard(card);
    const float level = 1.0f - 0.94f * fm::smoothstep(kCardUp + 0.5f, kCardOut, k);
    forEachPixel(c, [&](int x, int y, Rgb& p) { p = mix(p, card.at(x, y) * level, cardUp); });
  }
  grain(c, 0.03f * (1.0f - cardUp) + 0.02f * cardUp, 1834U + static_cast<std::uint32_t>(frame));
  return c;
}

} // namespace artgen
