// Letterbox stills out in the open: cliffs, sea, mountains, desert, sky.
#include "tools/artgen/figures.h"
#include "tools/artgen/letterbox_stills.h"
#include "tools/artgen/light.h"
#include "tools/artgen/mask.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/sky.h"
#include "tools/artgen/terrain.h"

namespace artgen {
namespace {

float widthOf(const Raster& c) { return fm::fl(c.width()); }
float heightOf(const Raster& c) { return fm::fl(c.height()); }

void paintFigure(Raster& c, const Figure& f, Rgb color) {
  Mask m(c.width(), c.height());
  fillEach(m, f.path);
  paint(c, m, color);
}

} // namespace

// A lone figure at a cliff's edge under curtains of aurora.
void drawCliffAurora(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x02040a)}, {0.6f, hex(0x061a24)}, {1.0f, hex(0x0c2a2a)}}, 0.0f, h);
  addStars(c, 3291U, 220, h * 0.8f, 0.9f);
  addAurora(c, 3292U, hex(0x30ff9a), hex(0xa040ff), h * 0.55f, h * 0.45f, 1.4f);
  // Mountains across the fjord, snow on their tops catching the green light,
  // and the still water below holding the aurora.
  const float shore = h * 0.8f;
  const std::vector<float> far = ridgeLine(c.width(), {shore, 44.0f, 0.016f, 0.85f, 0.0f}, 3293U);
  fillBelow(c, far, hex(0x0e2a30), hex(0x061218), 30.0f, Rgb{0.3f, 1.0f, 0.7f} * 0.2f, 1.0f);
  shadeSlopes(c, far, Rgb{0.2f, 0.7f, 0.5f} * 0.07f, 0.35f, 40.0f, false);
  addSnowCaps(c, far, {shore - 26.0f, hex(0x8ae0c0), hex(0x2a5058), false, 0.75f}, 3295U);
  addFog(c, shore - 2.0f, 4.0f, hex(0x1a4a48), 0.5f, 3294U);
  WaterStyle fjord;
  fjord.tint = {0.7f, 0.95f, 0.85f};
  fjord.ripple = 1.0f;
  fjord.darkening = 0.45f;
  fjord.glitter = 0.2f;
  reflectWater(c, static_cast<int>(shore), fjord, 3296U);
  // The cliff rises from the right, its edge a broken line.
  Path cliff;
  cliff.moveTo({w * 0.52f, h})
      .lineTo({w * 0.56f, h * 0.8f})
      .lineTo({w * 0.6f, h * 0.72f})
      .lineTo({w * 0.64f, h * 0.7f});
  cliff.lineTo({w * 0.75f, h * 0.68f})
      .lineTo({w * 0.85f, h * 0.69f})
      .lineTo({w + 1.0f, h * 0.66f})
      .lineTo({w + 1.0f, h});
  fillPath(c, cliff, hex(0x020405));
  addLine(c, {w * 0.64f, h * 0.7f}, {w + 1.0f, h * 0.665f}, 0.8f, Rgb{0.3f, 1.0f, 0.7f} * 0.25f);
  // The aurora's light down the cliff's broken face, ledge by ledge.
  addLine(c, {w * 0.52f, h}, {w * 0.56f, h * 0.8f}, 0.8f, Rgb{0.3f, 1.0f, 0.7f} * 0.18f);
  addLine(c, {w * 0.56f, h * 0.8f}, {w * 0.6f, h * 0.72f}, 0.8f, Rgb{0.3f, 1.0f, 0.7f} * 0.22f);
  addLine(c, {w * 0.6f, h * 0.72f}, {w * 0.64f, h * 0.7f}, 0.8f, Rgb{0.3f, 1.0f, 0.7f} * 0.25f);
  for (int i = 0; i < 4; ++i) {
    const float y = h * (0.78f + 0.05f * fm::fl(i));
    const float x = w * (0.57f - 0.012f * fm::fl(i)) + fm::fl(i % 2) * 6.0f;
    addLine(c, {x, y}, {x + 14.0f + 5.0f * fm::fl(i), y + 1.5f}, 0.6f, Rgb{0.3f, 1.0f, 0.7f} * 0.08f);
  }
  Pose pose = standingPose();
  pose.coat = 1.0f;
  pose.headTilt = -0.2f;
  const Figure f = figure({w * 0.67f, h * 0.69f - 11.5f}, 22.0f, -1.0f, pose);
  paintFigure(c, f, hex(0x010202));
}

// A lighthouse on its rock sweeps its beam through a storm over heavy seas.
void drawLighthouseStorm(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x06080c)}, {0.6f, hex(0x1a2028)}, {1.0f, hex(0x0a0e12)}}, 0.0f, h);
  addClouds(c, 3301U, {hex(0x0c1016), hex(0x4a5a6a), 0.02f, 0.7f, 0.25f, 2.5f, 0.0f, 0.7f});
  const int horizon = static_cast<int>(h * 0.68f);
  // The sea: dark swells with foam where the noise crests.
  for (int y = horizon; y < c.height(); ++y) {
    const float depth = (fm::fl(y) - fm::fl(horizon)) / (h - fm::fl(horizon));
    for (int x = 0; x < c.width(); ++x) {
      const float n = fbm2(fm::fl(x) * 0.04f / (0.3f + depth), fm::fl(y) * 0.25f / (0.3f + depth), 4, 3302U);
      const float foam = fm::smoothstep(0.62f, 0.75f, n);
      c.at(x, y) = mix(hex(0x0a1218) * (0.6f + n), hex(0x8a9aa8), foam * 0.5f);
    }
  }
  const Vec2 lamp{w * 0.22f, h * 0.3f};
  // The beam: a long wedge of light through the rain, fading with distance.
  Mask beam(c.width(), c.height());
  Path wedge;
  wedge.addPolygon({lamp, {w * 1.1f, h * 0.05f}, {w * 1.1f, h * 0.42f}});
  fillPath(beam, wedge);
  blur(beam, 3);
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float b = beam.at(x, y);
    if (b <= 0.0f) return;
    const float d = (fm::fl(x) - lamp.x) / w;
    const float haze = 0.5f + 0.5f * fbm2(fm::fl(x) * 0.03f, fm::fl(y) * 0.06f, 3, 3303U);
    p += Rgb{1.0f, 0.92f, 0.7f} * (b * 0.9f * haze / (1.0f + d * 2.5f));
  });
  // Rock and tower.
  Path rock;
  rock.moveTo({0.0f, h * 0.74f})
      .lineTo({w * 0.08f, h * 0.66f})
      .lineTo({w * 0.16f, h * 0.6f})
      .lineTo({w * 0.3f, h * 0.62f});
  rock.lineTo({w * 0.38f, h * 0.72f}).lineTo({w * 0.42f, h * 0.8f}).lineTo({0.0f, h * 0.8f});
  fillPath(c, rock, hex(0x030405));
  Path tower;
  tower.addPolygon({{lamp.x - 6.0f, h * 0.62f},
                    {lamp.x - 3.5f, lamp.y + 4.0f},
                    {lamp.x + 3.5f, lamp.y + 4.0f},
                    {lamp.x + 6.0f, h * 0.62f}});
  tower.addRect(lamp.x - 4.5f, lamp.y - 5.0f, 9.0f, 1.5f);
  tower.addPolygon({{lamp.x - 4.0f, lamp.y - 5.0f}, {lamp.x, lamp.y - 10.0f}, {lamp.x + 4.0f, lamp.y - 5.0f}});
  fillPath(c, tower, hex(0x050607));
  addGlow(c, lamp, 14.0f, Rgb{1.0f, 0.9f, 0.6f} * 1.0f);
  addSparkle(c, lamp, 6.0f, Rgb{1.0f, 0.95f, 0.8f} * 1.3f);
  // Rain.
  Rng rng(3304U);
  for (int i = 0; i < 220; ++i) {
    const Vec2 p{rng.range(0.0f, w), rng.range(0.0f, h)};
    addLine(c, p, p + Vec2{-2.0f, 6.0f}, 0.5f, Rgb{0.7f, 0.75f, 0.85f} * 0.1f);
  }
}

// The moon rises between mountains and lies again in the still lake below.
void drawMoonriseLake(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x03050e)}, {0.5f, hex(0x0c1630)}, {0.62f, hex(0x2a3050)}}, 0.0f, h * 0.62f);
  addStars(c, 3341U, 160, h * 0.5f, 0.8f);
  addMoon(c, {w * 0.58f, h * 0.33f}, 13.0f, hex(0xf4ecdc), 1.2f, 3342U);
  addClouds(c, 3343U, {hex(0x141a30), hex(0xc0c8e0), 0.04f, 0.35f, 0.2f, 5.0f, 0.2f, 0.45f});
  const std::vector<float> far = ridgeLine(c.width(), {h * 0.6f, 34.0f, 0.025f, 0.85f, 0.0f}, 3344U);
  fillBelow(c, far, hex(0x1a2038), hex(0x10142a), 20.0f, Rgb{0.7f, 0.8f, 1.0f} * 0.35f, 1.0f);
  const std::vector<float> near = ridgeLine(c.width(), {h * 0.62f, 18.0f, 0.03f, 0.5f, 300.0f}, 3345U);
  fillBelow(c, near, hex(0x070a14), hex(0x04060c), 10.0f, Rgb{0.6f, 0.7f, 1.0f} * 0.15f, 1.0f);
  addFog(c, h * 0.6f, 3.0f, hex(0x3a4a6a), 0.5f, 3346U);
  WaterStyle water;
  water.tint = {0.7f, 0.78f, 0.95f};
  water.ripple = 1.5f;
  water.darkening = 0.75f;
  water.glitter = 0.4f;
  reflectWater(c, static_cast<int>(h * 0.62f), water, 3347U);
}

// A row of dunes, the wind from the right: from each sharp crest a long
// windward back falls away to the right, and a steep slip face climbs from
// the hollow to the next crest. crest[x] is the top of the sand in column x.
std::vector<float> duneCrests(int width, float valley, float rise, float spacing, std::uint32_t seed) {
  Rng rng(seed);
  std::vector<Vec2> peaks;
  for (float x = -rng.range(0.0f, spacing); x < fm::fl(width) + spacing; x += spacing * rng.range(0.75f, 1.3f))
    peaks.push_back({x, valley - rise * rng.range(0.55f, 1.0f)});
  std::vector<float> crest(static_cast<std::size_t>(width), valley);
  for (std::size_t i = 0; i + 1 < peaks.size(); ++i) {
    const Vec2 a = peaks[i];
    const Vec2 b = peaks[i + 1];
    const float foot = a.x + (b.x - a.x) * 0.72f; // the hollow, close before the next crest
    for (int x = static_cast<int>(fm::max(0.0f, fm::floor(a.x))); x < width && fm::fl(x) < b.x; ++x) {
      const float fx = fm::fl(x);
      float y;
      if (fx < foot) {
        const float t = (fx - a.x) / (foot - a.x);
        y = a.y + (valley - a.y) * (0.55f * t + 0.45f * t * t);
      } else {
        const float u = (fx - foot) / (b.x - foot);
        y = valley + (b.y - valley) * fm::pow(u, 1.4f);
      }
      crest[static_cast<std::size_t>(x)] = y;
    }
  }
  return crest;
}

// Paints a row of dunes: the backs that fall toward the moon (on the right)
// pale with moonlight and combed by wind ripples, the slip faces in deep
// shadow, the line between them running down from each crest.
void paintDunes(Raster& c, const std::vector<float>& crest, Rgb lit, Rgb shade, float depth, float ripples) {
  const int width = c.width();
  const auto crestAt = [&](float x) {
    const int i = static_cast<int>(fm::clamp(x, 0.0f, fm::fl(width - 1)));
    return crest[static_cast<std::size_t>(i)];
  };
  for (int x = 0; x < width; ++x) {
    const float top = crest[static_cast<std::size_t>(x)];
    for (int y = static_cast<int>(fm::max(0.0f, fm::floor(top))); y < c.height(); ++y) {
      const float cover = fm::clamp01(fm::fl(y) + 1.0f - top);
      const float down = fm::fl(y) - top;
      // The face this pixel lies on: the crest's slope a little up-left of it,
      // so the light and shadow part along a line slanting down from the crest.
      const float from = fm::fl(x) + down * 0.45f;
      const float slope = crestAt(from + 2.0f) - crestAt(from - 2.0f);
      const float toward = fm::smoothstep(-0.3f, 0.4f, slope) * (1.0f - 0.4f * fm::clamp01(down / (2.0f * depth)));
      const float fade = fm::clamp01(down / depth);
      const float wave = fbm2(fm::fl(x) * 0.04f, down * 0.08f, 3, 3376U);
      const float ripple = 0.5f + 0.5f * fm::sin(down * 1.1f + fm::fl(x) * 0.18f + wave * 6.0f);
      Rgb colour = mix(shade, lit, toward) * (1.0f - 0.6f * fade) * (0.92f + 0.16f * wave);
      colour = colour * (1.0f + ripples * (ripple - 0.5f) * (0.3f + 0.7f * toward));
      // A bright knife edge where the lit face meets the sky.
      if (down < 1.5f) colour = colour + lit * (0.5f * toward);
      c.over(x, y, colour, cover);
    }
  }
}

// A lone traveller stands on the crest of a dune, looking toward a huge low
// moon; the galaxy arches over the desert, and the dunes fall away in rows,
// each sharp crest parting a moonlit, rippled face from one in shadow.
void drawDunesAtNight(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  const Vec2 moon{w * 0.8f, h * 0.36f};
  fillVertical(
      c, Gradient{{0.0f, hex(0x020208)}, {0.5f, hex(0x0e1230)}, {0.8f, hex(0x2a2448)}, {1.0f, hex(0x4a3448)}},
      0.0f, h);
  // The galaxy: a tilted band of dust and dense stars.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float d = (fm::fl(y) - (h * 0.75f - fm::fl(x) * 0.35f)) / 18.0f;
    const float band = fm::exp(-d * d);
    const float dust = fbm2(fm::fl(x) * 0.05f, fm::fl(y) * 0.05f, 4, 3371U);
    p += Rgb{0.5f, 0.45f, 0.6f} * (band * 0.45f * fm::smoothstep(0.3f, 0.7f, dust));
  });
  addStars(c, 3372U, 320, h * 0.9f, 0.8f);
  addHalo(c, moon, 26.0f, Rgb{1.0f, 0.85f, 0.7f} * 0.35f);
  addMoon(c, moon, 15.0f, hex(0xf6e6cc), 1.3f, 3374U);

  // The dunes, far to near, each row darker and larger than the one behind.
  std::vector<float> crest;
  for (int layer = 0; layer < 3; ++layer) {
    const float l = fm::fl(layer);
    const std::vector<float> dune = duneCrests(c.width(), h * (0.72f + 0.11f * l), 12.0f + 12.0f * l,
                                               90.0f + 60.0f * l, 3373U + static_cast<std::uint32_t>(layer));
    const Rgb lit = mix(hex(0x8a7e9e), hex(0x6a5468), l / 2.0f);
    const Rgb shade = mix(hex(0x2a2442), hex(0x120c1c), l / 2.0f);
    paintDunes(c, dune, lit, shade, 50.0f + 20.0f * l, 0.1f + 0.08f * l);
    if (layer == 0) crest = dune;
  }

  // The traveller on the far crest against the sky, a staff in hand, and the line of
  // footprints climbing to them.
  const float fx = w * 0.3f;
  const float ground = crest[static_cast<std::size_t>(fx)];
  Pose pose = standingPose();
  pose.coat = 1.0f;
  pose.headTilt = 0.1f;
  const Figure f = figure({fx, ground - 9.5f}, 19.0f, 1.0f, pose);
  paintFigure(c, f, hex(0x030206));
  paintLine(c, {fx + 5.0f, ground + 0.5f}, {fx + 3.5f, ground - 20.0f}, 0.8f, hex(0x030206));
  Rng steps(3375U);
  for (int i = 1; i < 14; ++i) {
    const float x = fx - fm::fl(i) * 4.5f;
    if (x < 1.0f) break;
    const float y = crest[static_cast<std::size_t>(x)] + 1.5f + fm::fl(i) * 0.9f;
    fillRect(c, x - 0.9f, y, x + 0.9f, y + 0.8f, hex(0x0c0810), 0.6f + 0.2f * steps.unit());
  }
  addSparkle(c, {w * 0.12f, h * 0.16f}, 4.0f, Rgb{0.9f, 0.95f, 1.0f});
}

// A train with lit windows crosses an arched viaduct against a huge setting sun.
void drawViaductSunset(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c,
               Gradient{{0.0f, hex(0x1a0c20)},
                        {0.35f, hex(0x5a1a2a)},
                        {0.62f, hex(0xe0602a)},
                        {0.75f, hex(0xffb060)},
                        {1.0f, hex(0x401418)}},
               0.0f, h);
  const Vec2 sun{w * 0.62f, h * 0.6f};
  addHalo(c, sun, 26.0f, Rgb{1.0f, 0.6f, 0.3f} * 0.7f, 1.2f);
  addGlow(c, sun, 30.0f, Rgb{1.0f, 0.9f, 0.6f} * 1.4f);
  addClouds(c, 3381U, {hex(0x401420), hex(0xffa060), 0.03f, 0.4f, 0.2f, 6.0f, 0.05f, 0.5f});
  const std::vector<float> hills = ridgeLine(c.width(), {h * 0.82f, 16.0f, 0.015f, 0.2f, 0.0f}, 3382U);
  fillBelow(c, hills, hex(0x3a1418), hex(0x1a080c), 20.0f);
  // A river under the widest arch, the sun glinting in it.
  const float river = h * 0.9f;
  fillRect(c, 0.0f, river, w, h + 1.0f, hex(0x2a0e12));
  Rng glints(3383U);
  for (int i = 0; i < 40; ++i) {
    const float y = glints.range(river + 0.5f, h);
    const float x = sun.x + glints.range(-18.0f, 18.0f) * (1.0f + (y - river) * 0.1f);
    fillRect(c, x - glints.range(1.0f, 4.0f), y, x + glints.range(1.0f, 4.0f), y + 0.7f, Rgb{1.0f, 0.7f, 0.35f},
             0.5f);
  }

  // The viaduct: a deck on piers, its arches of different spans, the widest
  // over the river; a parapet along the top and a string course under it.
  const Rgb stone = hex(0x140608);
  const float deck = h * 0.52f;
  const float spring = deck + 16.0f;
  Path viaduct;
  viaduct.addRect(-2.0f, deck, w + 4.0f, h - deck + 1.0f);
  constexpr float kSpans[] = {20.0f, 23.0f, 25.0f, 28.0f, 40.0f, 28.0f, 25.0f, 23.0f, 20.0f};
  float x0 = -6.0f;
  std::vector<std::pair<float, float>> openings;
  for (const float span : kSpans) {
    const float x1 = x0 + span;
    const float rise = span * 0.5f;
    // Each arch is an opening wound against the wall, so it cuts through; the
    // piers widen toward their feet.
    Contour arch{{x1 - 1.5f, h + 1.0f}, {x1, spring + 18.0f}, {x1, spring}};
    for (int k = 1; k < 24; ++k) {
      const float t = fm::kPi * fm::fl(k) / 24.0f;
      arch.push_back({(x0 + x1) * 0.5f + span * 0.5f * fm::cos(t), spring - rise * 0.8f * fm::sin(t)});
    }
    arch.push_back({x0, spring});
    arch.push_back({x0, spring + 18.0f});
    arch.push_back({x0 + 1.5f, h + 1.0f});
    viaduct.addPolygon(arch);
    openings.emplace_back(x0, x1);
    x0 = x1 + 7.0f;
  }
  fillPath(c, viaduct, stone);
  fillRect(c, -2.0f, deck - 2.5f, w + 2.0f, deck + 0.5f, hex(0x1c0a0c));
  fillRect(c, -2.0f, deck + 4.0f, w + 2.0f, deck + 5.0f, hex(0x2a0e10), 0.8f);
  // The sun's rim light on the arches' undersides nearest it.
  for (const auto& [l, r] : openings) {
    const float mid = (l + r) * 0.5f;
    const float near = fm::clamp01(1.0f - fm::abs(mid - sun.x) / 90.0f);
    paintLine(c, {l + 1.0f, spring + 2.0f}, {l + 1.0f, spring + 18.0f}, 0.7f, Rgb{1.0f, 0.55f, 0.25f},
              0.5f * near);
  }

  // The train, right to left: a steam engine with its tender, then a van, a
  // dining car, two coaches and a sleeper, each its own shape and windows,
  // on dark bogies; a trail of smoke behind.
  const Rgb body = hex(0x0e0406);
  const Rgb lamp = Rgb{1.0f, 0.75f, 0.4f} * 0.95f;
  const float rail = deck - 2.5f;
  const auto wheels = [&](float l, float r) {
    for (const float x : {l + 3.0f, l + 6.0f, r - 6.0f, r - 3.0f}) {
      Path wheel;
      wheel.addEllipse(x, rail - 1.2f, 1.4f, 1.4f);
      fillPath(c, wheel, hex(0x080203));
    }
  };
  // A coach with a rounded roof, from l to r, `windows` of them, `wide` ones for the sleeper.
  const auto coach = [&](float l, float r, int windows, float windowWidth, float roofHeight, float glow) {
    const float top = rail - 2.0f - roofHeight;
    Path car;
    car.moveTo({l, rail - 2.0f}).lineTo({l, top + 2.0f}).quadTo({l, top}, {l + 3.0f, top});
    car.lineTo({r - 3.0f, top}).quadTo({r, top}, {r, top + 2.0f}).lineTo({r, rail - 2.0f}).close();
    fillPath(c, car, body);
    const float step = (r - l - 4.0f) / fm::fl(windows);
    for (int i = 0; i < windows; ++i) {
      const float wx = l + 2.0f + step * (fm::fl(i) + 0.5f);
      fillRect(c, wx - windowWidth * 0.5f, top + 2.5f, wx + windowWidth * 0.5f, top + 5.2f, lamp * glow);
    }
    wheels(l, r);
  };
  float x = 205.0f;
  // The engine: boiler, chimney, dome and cab, its headlamp lit.
  {
    const float l = x - 30.0f, r = x;
    Path engine;
    engine.addRect(l + 8.0f, rail - 10.0f, 20.0f, 8.0f);                                            // boiler
    engine.addRect(l, rail - 14.0f, 10.0f, 12.0f);                                                  // cab
    engine.addRect(l - 1.0f, rail - 15.0f, 12.0f, 1.5f);                                            // cab roof
    engine.addRect(r - 6.0f, rail - 15.0f, 3.0f, 6.0f);                                             // chimney
    engine.addEllipse(l + 18.0f, rail - 10.0f, 3.0f, 2.5f);                                         // dome
    engine.addPolygon({{r - 2.0f, rail - 2.0f}, {r + 3.0f, rail - 1.0f}, {r - 2.0f, rail - 5.0f}}); // pilot
    fillPath(c, engine, body);
    fillRect(c, l + 2.0f, rail - 12.0f, l + 6.0f, rail - 8.5f, lamp * 1.1f);
    for (const float wx : {l + 12.0f, l + 18.0f, l + 24.0f}) {
      Path wheel;
      wheel.addEllipse(wx, rail - 2.2f, 2.4f, 2.4f);
      fillPath(c, wheel, hex(0x080203));
    }
    addGlow(c, {r + 1.0f, rail - 7.0f}, 7.0f, Rgb{1.0f, 0.9f, 0.6f});
    x = l - 2.0f;
  }
  // The tender, low and square.
  fillRect(c, x - 13.0f, rail - 9.0f, x, rail - 2.0f, body);
  wheels(x - 13.0f, x);
  x -= 15.0f;
  struct Car {
    float length;
    int windows;
    float windowWidth;
    float roof;
    float glow;
  };
  constexpr Car kCars[] = {{17.0f, 1, 2.5f, 7.0f, 0.5f},   // van: one small window by the door
                           {28.0f, 8, 1.8f, 8.0f, 1.1f},   // dining car: many bright windows
                           {25.0f, 5, 2.4f, 8.0f, 0.9f},   // coach
                           {25.0f, 5, 2.4f, 8.0f, 0.8f},   // coach
                           {26.0f, 3, 4.5f, 8.5f, 0.55f}}; // sleeper: wide, curtained
  for (const Car& car : kCars) {
    coach(x - car.length, x, car.windows, car.windowWidth, car.roof, car.glow);
    x -= car.length + 2.0f;
  }
  for (int puff = 0; puff < 14; ++puff) {
    const float t = fm::fl(puff) / 14.0f;
    addGlow(c, {201.0f - t * 170.0f, rail - 18.0f - t * 16.0f + 3.0f * fm::sin(t * 9.0f)}, 6.0f + t * 11.0f,
            Rgb{0.5f, 0.3f, 0.3f} * (0.25f * (1.0f - t)));
  }
}

// The moon covers the sun: a black disc in a ring of streaming light above the clouds.
void drawEclipse(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x020308)}, {1.0f, hex(0x0a0c1a)}}, 0.0f, h);
  addStars(c, 3591U, 140, h, 0.7f);
  const Vec2 centre{w * 0.5f, h * 0.42f};
  addRays(c, centre, 70.0f, Rgb{0.8f, 0.85f, 1.0f} * 0.8f, 3592U, 60.0f, 2.0f);
  addHalo(c, centre, 20.0f, Rgb{0.7f, 0.8f, 1.0f} * 0.6f, 1.3f);
  addGlow(c, centre, 30.0f, Rgb{1.0f, 0.95f, 0.85f} * 1.0f);
  Path disc;
  disc.addEllipse(centre.x, centre.y, 19.0f, 19.0f);
  fillPath(c, disc, hex(0x010102));
  addSparkle(c, {centre.x + 13.0f, centre.y - 14.0f}, 6.0f, Rgb{1.0f, 1.0f, 0.95f} * 1.5f);
  addClouds(c, 3593U, {hex(0x0c1020), hex(0x6a7aa0), 0.03f, 0.6f, 0.18f, 4.0f, 0.7f, 1.0f});
}

} // namespace artgen
