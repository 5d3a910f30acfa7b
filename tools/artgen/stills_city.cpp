// Letterbox stills in and around the city, and above it.
#include "tools/artgen/city.h"
#include "tools/artgen/figures.h"
#include "tools/artgen/letterbox_stills.h"
#include "tools/artgen/light.h"
#include "tools/artgen/lightning.h"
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

void rain(Raster& c, std::uint32_t seed, int drops, float brightness) {
  Rng rng(seed);
  for (int i = 0; i < drops; ++i) {
    const Vec2 p{rng.range(0.0f, widthOf(c)), rng.range(0.0f, heightOf(c))};
    const float len = rng.range(4.0f, 9.0f);
    addLine(c, p, p + Vec2{-len * 0.25f, len}, 0.5f, Rgb{0.7f, 0.75f, 0.9f} * brightness);
  }
}

// A neon tube along the points, closed or not, as capsules into a path.
void addTube(Path& path, const std::vector<Vec2>& points, float radius, bool closed) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) addCapsule(path, points[i], points[i + 1], radius, radius);
  if (closed && points.size() > 2) addCapsule(path, points.back(), points.front(), radius, radius);
}

// The outline of a sign's shape around (x, y), `size` high: a ring, an arrow,
// a star, a cup or a crescent.
std::vector<Vec2> signShape(int kind, float x, float y, float size, bool* closed) {
  std::vector<Vec2> p;
  *closed = true;
  const float r = size * 0.5f;
  switch (kind % 5) {
  case 0:
    for (int i = 0; i < 20; ++i) {
      const float t = fm::kTau * fm::fl(i) / 20.0f;
      p.push_back({x + r * 0.7f * fm::cos(t), y + r * fm::sin(t)});
    }
    break;
  case 1:
    p = {{x - r * 0.5f, y - r}, {x + r * 0.4f, y}, {x - r * 0.5f, y + r}};
    *closed = false;
    break;
  case 2:
    for (int i = 0; i < 10; ++i) {
      const float t = fm::kTau * fm::fl(i) / 10.0f - fm::kPi * 0.5f;
      const float k = i % 2 == 0 ? r : r * 0.45f;
      p.push_back({x + k * 0.8f * fm::cos(t), y + k * fm::sin(t)});
    }
    break;
  case 3:
    p = {{x - r * 0.5f, y - r * 0.6f},
         {x - r * 0.4f, y + r * 0.4f},
         {x, y + r * 0.6f},
         {x + r * 0.4f, y + r * 0.4f},
         {x + r * 0.5f, y - r * 0.6f}};
    *closed = false;
    break;
  default:
    for (int i = 0; i <= 12; ++i) {
      const float t = fm::kPi * (0.25f + 1.5f * fm::fl(i) / 12.0f);
      p.push_back({x + r * 0.6f * fm::cos(t), y - r * fm::sin(t)});
    }
    *closed = false;
    break;
  }
  return p;
}

} // namespace

// A narrow street in the rain: neon signs of every shape hang from the walls,
// their colours spilling over the wet brick and the windows above, doubled in
// the puddles; one walker under an umbrella.
void drawRainStreet(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x06060e)}, {0.7f, hex(0x161428)}, {1.0f, hex(0x0a0a14)}}, 0.0f, h);
  // Walls receding to a bright far end.
  addHalo(c, {w * 0.5f, h * 0.55f}, 18.0f, Rgb{0.6f, 0.4f, 0.8f} * 0.5f, 1.3f);
  Path walls;
  walls.addPolygon({{0.0f, 0.0f}, {w * 0.42f, h * 0.35f}, {w * 0.42f, h * 0.68f}, {0.0f, h * 0.85f}});
  walls.addPolygon({{w, 0.0f}, {w * 0.58f, h * 0.35f}, {w * 0.58f, h * 0.68f}, {w, h * 0.85f}});
  fillPath(c, walls, hex(0x0e0c12));
  Mask wallMask(c.width(), c.height());
  fillPath(wallMask, walls);
  // A point on a wall: `depth` 0 near to 1 far, `up` 0 at the top to 1 at the street.
  const auto onWall = [&](bool left, float depth, float up) {
    const float x = left ? fm::mix(0.0f, 0.42f, depth) * w : fm::mix(1.0f, 0.58f, depth) * w;
    const float top = fm::mix(0.0f, 0.35f, depth) * h;
    const float bottom = fm::mix(0.85f, 0.68f, depth) * h;
    return Vec2{x, fm::mix(top, bottom, up)};
  };
  // The walls take the glow of the alley's far end as they recede, and the
  // storeys' ledges and the joints between buildings run to it, so the eye
  // follows them in.
  const float farLeft = 0.42f * w;
  const float farRight = 0.58f * w;
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float wall = wallMask.at(x, y);
    if (wall <= 0.0f) return;
    const float fx = fm::fl(x);
    const float depth = fx < w * 0.5f ? fx / farLeft : (w - fx) / (w - farRight);
    const float height = fm::fl(y) / h;
    const Rgb tone = mix(hex(0x0a0810), hex(0x2e2240), fm::clamp01(depth) * fm::clamp01(depth));
    p = mix(p, tone * (0.8f + 0.4f * height), wall);
  });
  // Storeys at equal steps across the wall; windows in columns equally spaced
  // along it, so closer together on the picture as they recede.
  const auto depthOf = [](float along) { return 1.0f - 1.0f / (1.0f + 0.35f * along); };
  for (const bool left : {true, false}) {
    for (int storey = 0; storey <= 5; ++storey) {
      const float u = 0.03f + 0.16f * fm::fl(storey);
      paintLine(c, onWall(left, 0.0f, u), onWall(left, 1.0f, u), 0.8f, hex(0x3a3050), 0.6f);
    }
    for (int joint = 0; joint < 4; ++joint) {
      const float d = depthOf(fm::fl(joint) * 3.0f - 0.2f);
      paintLine(c, onWall(left, d, 0.0f), onWall(left, d, 1.0f), fm::max(0.6f, 2.0f * (1.0f - d)), hex(0x050408),
                0.9f);
    }
  }
  // Each building has its own few lit rooms, warm lamps and the odd cold
  // screen, set back behind dark frames.
  Rng windows(3314U);
  for (const bool left : {true, false})
    for (int column = 0; column < 9; ++column) {
      if (column % 3 == 0) windows.unit(); // a new building
      const float d0 = depthOf(fm::fl(column) + 0.15f);
      const float d1 = depthOf(fm::fl(column) + 0.6f);
      for (int row = 0; row < 4; ++row) {
        const float u0 = 0.07f + 0.16f * fm::fl(row), u1 = u0 + 0.09f;
        Path frame;
        frame.addPolygon({onWall(left, d0, u0), onWall(left, d1, u0), onWall(left, d1, u1), onWall(left, d0, u1)});
        fillPath(c, frame, hex(0x040306));
        if (!windows.chance(0.2f)) continue;
        const float inset = (d1 - d0) * 0.18f;
        const float rise = 0.015f;
        Path glass;
        glass.addPolygon({onWall(left, d0 + inset, u0 + rise), onWall(left, d1 - inset, u0 + rise),
                          onWall(left, d1 - inset, u1 - rise), onWall(left, d0 + inset, u1 - rise)});
        const bool screen = windows.chance(0.2f);
        const Rgb light = screen ? hex(0x7a9aff) : hex(0xffb060);
        fillPath(c, glass, light * windows.range(0.35f, 0.6f) * (1.0f - 0.4f * d0));
      }
    }

  // The signs: neon tubes in shapes, hung out from the walls on brackets.
  const Rgb colours[] = {hex(0xff3a8a), hex(0x3ad8ff), hex(0xffa03a), hex(0x9a5aff), hex(0x3aff9a)};
  Rng rng(3311U);
  for (int i = 0; i < 8; ++i) {
    const bool left = i % 2 == 0;
    const float depth = fm::mix(0.08f, 0.8f, fm::fl(i / 2) / 3.0f) + rng.range(-0.04f, 0.04f);
    const Vec2 mount = onWall(left, depth, rng.range(0.55f, 0.7f));
    const float size = fm::mix(26.0f, 6.0f, depth);
    const Vec2 centre{mount.x + (left ? 1.0f : -1.0f) * size * 0.55f, mount.y};
    const Rgb col = colours[(i * 3) % 5] * rng.range(0.8f, 1.0f);
    paintLine(c, mount, {centre.x, mount.y - size * 0.5f}, fm::max(0.5f, size * 0.04f), hex(0x040408));
    bool closed = true;
    Path tube;
    addTube(tube, signShape(i, centre.x, centre.y, size, &closed), fm::max(0.45f, size * 0.045f), closed);
    Mask m(c.width(), c.height());
    fillPath(m, tube);
    Mask glow = m;
    blur(glow, std::max(2, static_cast<int>(size * 0.2f)));
    addLight(c, glow, col * 0.9f);
    addLight(c, m, mix(col, Rgb{1.0f, 1.0f, 1.0f}, 0.45f) * 1.2f);
    // Its light on the wet wall around it.
    const float reach = size * 2.2f;
    forEachPixel(c, [&](int x, int y, Rgb& p) {
      const float wall = wallMask.at(x, y);
      if (wall <= 0.0f) return;
      const float dx = fm::fl(x) - centre.x, dy = fm::fl(y) - centre.y;
      const float fall = 1.0f - fm::clamp01((dx * dx + dy * dy) / (reach * reach));
      p += col * (0.28f * wall * fall * fall);
    });
  }
  // Wet ground mirrors the street.
  WaterStyle wet;
  wet.tint = {0.8f, 0.8f, 0.9f};
  wet.ripple = 1.2f;
  wet.darkening = 0.6f;
  wet.streaks = 0.6f;
  reflectWater(c, static_cast<int>(h * 0.68f), wet, 3312U);
  // The walker.
  Pose pose = runningPose(0.1f);
  pose.lean = 0.05f;
  pose.thighFront = 0.25f;
  pose.thighBack = -0.2f;
  pose.shinFront = 0.1f;
  pose.shinBack = -0.35f;
  pose.upperArmFront = 0.6f;
  pose.forearmFront = 2.4f;
  pose.coat = 0.6f;
  const Figure f = figure({w * 0.5f, h * 0.8f - 21.0f}, 40.0f, 1.0f, pose);
  Mask m(c.width(), c.height());
  fillEach(m, f.path);
  Path umbrella;
  umbrella.moveTo({f.head.x - 16.0f, f.head.y - 2.0f})
      .quadTo({f.head.x, f.head.y - 20.0f}, {f.head.x + 16.0f, f.head.y - 2.0f})
      .lineTo({f.head.x - 16.0f, f.head.y - 2.0f});
  fillPath(m, umbrella);
  paint(c, m, hex(0x020204));
  rain(c, 3313U, 260, 0.12f);
}

// A ringed planet rising out of the bottom of the frame, lit from the upper
// right; its ring passes in front of it and throws its shadow on the bands. A
// ship crosses the sky above. Drawn with 4x4 samples a pixel, so every edge is
// smooth.
void drawShipAndPlanet(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  c = Raster(c.width(), c.height(), hex(0x010104));
  addNebula(c, 3321U, {hex(0x1a2a5a), hex(0x4a1a4a), 0.015f, 0.35f, 2.0f});
  addStars(c, 3322U, 260, h, 0.8f);

  const Vec2 centre{w * 0.38f, h * 0.86f};
  const float radius = 64.0f;
  const float tilt = -0.22f; // the ring plane's slope on the picture, in radians
  const float ct = fm::cos(tilt), st = fm::sin(tilt);
  const float squash = 0.2f;                       // how edge-on the ring is seen
  const float lx = 0.62f, ly = -0.55f, lz = 0.56f; // toward the sun
  const Vec2 shadowShift{-7.0f, 10.0f};            // where the ring's shadow falls on the planet

  // Ring density at a radius of the ring plane (in planet radii): fine bands,
  // a dark gap, soft inner and outer edges.
  const auto ringAt = [](float r) {
    if (r < 1.28f || r > 2.05f) return 0.0f;
    const float edges = fm::smoothstep(1.28f, 1.36f, r) * (1.0f - fm::smoothstep(1.96f, 2.05f, r));
    const float gap = 1.0f - 0.85f * (1.0f - fm::smoothstep(0.0f, 0.035f, fm::abs(r - 1.72f)));
    const float fine = 0.65f + 0.35f * fm::sin(r * 70.0f) * fbm1(r * 22.0f, 2, 3324U);
    return edges * gap * fine;
  };
  // The ring plane's coordinates of a point on the picture: radius, and which
  // side of the planet (positive: the near half).
  const auto ringPlane = [&](float x, float y, float* side) {
    const float dx = x - centre.x, dy = y - centre.y;
    const float u = (dx * ct + dy * st) / radius;
    const float v = (-dx * st + dy * ct) / (radius * squash);
    *side = v;
    return fm::sqrt(u * u + v * v);
  };

  const Rgb ringColour = hex(0xd8c4a0);
  forEachPixel(c, [&](int px, int py, Rgb& p) {
    Rgb sum{};
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx) {
        const float x = fm::fl(px) + (fm::fl(sx) + 0.5f) * 0.25f;
        const float y = fm::fl(py) + (fm::fl(sy) + 0.5f) * 0.25f;
        Rgb col = p;
        float side = 0.0f;
        const float r = ringPlane(x, y, &side);
        const float ring = ringAt(r);
        const float dx = (x - centre.x) / radius, dy = (y - centre.y) / radius;
        const float d2 = dx * dx + dy * dy;
        if (d2 >= 1.0f || side > 0.0f) col = mix(col, ringColour * 0.9f, ring * 0.8f); // the far half, behind
        if (d2 < 1.0f) {
          const float dz = fm::sqrt(1.0f - d2);
          const float lit = fm::clamp01(dx * lx + dy * ly + dz * lz);
          // Bands run along the ring plane.
          const float lat = -dx * st + dy * ct;
          const float bands = fbm2(dx * 1.5f, lat * 9.0f + 0.3f * fm::sin(dx * 4.0f), 4, 3323U);
          Rgb surface = mix(hex(0x7a4a2e), hex(0xeed2a0), fm::smoothstep(0.25f, 0.75f, bands));
          float side2 = 0.0f;
          const float shadow = ringAt(ringPlane(x - shadowShift.x, y - shadowShift.y, &side2));
          surface *= 1.0f - 0.75f * shadow;
          const float shade = lit * fm::sqrt(lit);
          col = surface * (shade * 1.05f) + Rgb{0.02f, 0.02f, 0.03f};
          const float limb = fm::smoothstep(0.8f, 1.0f, fm::sqrt(d2)) * fm::smoothstep(0.0f, 0.5f, lit);
          col += Rgb{0.45f, 0.6f, 1.0f} * (limb * 0.35f);
        }
        // The near half of the ring passes in front of the planet; where it
        // crosses the night side it is lit from behind only faintly.
        if (side <= 0.0f && ring > 0.0f) col = mix(col, ringColour, ring * 0.85f);
        sum += col;
      }
    p = sum * (1.0f / 16.0f);
  });

  // The ship: a long hull lit along its top by the same sun, a bridge tower,
  // a row of lit ports and the blue glow of its engines.
  const Vec2 nose{w * 0.93f, h * 0.2f};
  Path hull;
  hull.addPolygon({nose,
                   {nose.x - 62.0f, nose.y - 5.0f},
                   {nose.x - 76.0f, nose.y - 4.0f},
                   {nose.x - 78.0f, nose.y + 4.0f},
                   {nose.x - 56.0f, nose.y + 6.0f},
                   {nose.x - 18.0f, nose.y + 3.0f}});
  hull.addPolygon({{nose.x - 52.0f, nose.y - 4.0f},
                   {nose.x - 44.0f, nose.y - 11.0f},
                   {nose.x - 32.0f, nose.y - 11.0f},
                   {nose.x - 28.0f, nose.y - 3.0f}});
  fillPath(c, hull, hex(0x2a2e3a));
  Path lower;
  lower.addPolygon({{nose.x - 78.0f, nose.y + 1.0f},
                    {nose.x - 10.0f, nose.y + 1.5f},
                    {nose.x - 18.0f, nose.y + 3.0f},
                    {nose.x - 56.0f, nose.y + 6.0f},
                    {nose.x - 78.0f, nose.y + 4.0f}});
  fillPath(c, lower, hex(0x111319));
  paintLine(c, {nose.x - 76.0f, nose.y - 4.2f}, {nose.x - 2.0f, nose.y - 0.4f}, 0.9f, hex(0xb0a898), 0.9f);
  paintLine(c, {nose.x - 44.0f, nose.y - 10.6f}, {nose.x - 32.0f, nose.y - 10.6f}, 0.8f, hex(0xc0b8a8), 0.9f);
  for (int i = 0; i < 6; ++i)
    addGlow(c, {nose.x - 66.0f + fm::fl(i) * 9.0f, nose.y - 0.5f}, 1.6f, Rgb{1.0f, 0.85f, 0.55f} * 0.9f);
  for (const float dy : {-2.0f, 2.0f}) {
    addGlow(c, {nose.x - 79.0f, nose.y + dy}, 6.0f, Rgb{0.35f, 0.6f, 1.0f} * 0.9f);
    addGlow(c, {nose.x - 79.0f, nose.y + dy}, 2.0f, Rgb{0.8f, 0.9f, 1.0f});
  }
}

// A suspension bridge runs away from us into the fog: its lamps shrink toward
// the far shore, the main cable sags between two towers, the lights tremble in
// the water, and the city beyond lights the low cloud.
void drawFogBridge(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  const float horizon = h * 0.5f;
  const float vanish = w * 0.74f;
  // A point of the scene, X across and Y down from the eye's level, at depth z.
  const auto at = [&](float x, float y, float z) { return Vec2{vanish + x / z, horizon + y / z}; };
  const Rgb fogColour = hex(0x4a4e58);
  const auto fogged = [&](Rgb col, float z) { return mix(col, fogColour, 1.0f - fm::exp(-z / 7.0f)); };

  // The sky: dark overhead, warm low down where the city's light meets the cloud.
  fillVertical(
      c, Gradient{{0.0f, hex(0x05070e)}, {0.55f, hex(0x1c2234)}, {0.9f, hex(0x6a5448)}, {1.0f, hex(0x8a6a50)}},
      0.0f, horizon);
  addClouds(c, 3334U, {hex(0x1a1e2a), hex(0x8a7a78), 0.03f, 0.55f, 0.25f, 3.0f, 0.1f, 0.5f});
  addHalo(c, {vanish + 20.0f, horizon}, 50.0f, Rgb{1.0f, 0.7f, 0.45f} * 0.35f);
  // The far shore: a low band of city lights in the haze.
  Rng shore(3335U);
  fillRect(c, 0.0f, horizon - 3.0f, w, horizon, hex(0x2a2a34), 0.8f);
  for (int i = 0; i < 70; ++i)
    c.addSplat(shore.range(0.0f, w), horizon - shore.range(0.5f, 3.5f),
               Rgb{1.0f, 0.8f, 0.55f} * shore.range(0.15f, 0.5f));

  WaterStyle water;
  water.tint = {0.7f, 0.72f, 0.8f};
  water.ripple = 2.5f;
  water.darkening = 0.7f;
  water.glitter = 0.15f;
  reflectWater(c, static_cast<int>(horizon), water, 3332U);

  constexpr float kSide = -150.0f; // the bridge's near edge, left of the eye
  constexpr float kDeck = 24.0f;   // the roadway, below the eye
  constexpr float kWater = 40.0f;
  constexpr float kTowerTop = -58.0f;
  constexpr float kNearTower = 1.7f, kFarTower = 7.5f;
  constexpr float kAnchorage = 16.0f; // where the cable comes down, on the far shore
  constexpr float kGirder = 11.0f;    // the roadway's depth
  const Rgb steel = hex(0x0c0e14);

  // Towers: two legs and cross beams, the far one pale in the fog.
  for (const float z : {kFarTower, kNearTower}) {
    const Rgb col = fogged(steel, z);
    for (const float leg : {kSide - 8.0f, kSide + 22.0f}) {
      Path p;
      const Vec2 a = at(leg - 4.0f, kWater, z), b = at(leg + 4.0f, kWater, z);
      const Vec2 c1 = at(leg + 2.5f, kTowerTop, z), d = at(leg - 2.5f, kTowerTop, z);
      p.addPolygon({a, b, c1, d});
      fillPath(c, p, col);
      // Its reflection, broken by the ripples.
      Rng rip(3336U + static_cast<std::uint32_t>(leg + z * 10.0f));
      for (float y = a.y; y < fm::min(h, a.y + (kWater - kTowerTop) / z * 0.6f); y += 1.0f)
        if (rip.chance(0.7f))
          fillRect(c, a.x + rip.range(-1.0f, 1.0f), y, b.x + rip.range(-1.0f, 1.0f), y + 1.0f, col, 0.35f);
    }
    for (const float beam : {kTowerTop + 4.0f, kTowerTop + 34.0f}) {
      Path p;
      p.addPolygon({at(kSide - 10.0f, beam, z), at(kSide + 24.0f, beam, z), at(kSide + 24.0f, beam + 5.0f, z),
                    at(kSide - 10.0f, beam + 5.0f, z)});
      fillPath(c, p, col);
    }
  }

  // The roadway from beside us to the far shore: its girder's side facing
  // us, the road's surface above it lit by the lamps, a railing along it.
  constexpr float kRoad = 34.0f; // its width, away from its near edge
  Path girder;
  girder.addPolygon({at(kSide, kDeck, 0.6f), at(kSide, kDeck, kAnchorage), at(kSide, kDeck + kGirder, kAnchorage),
                     at(kSide, kDeck + kGirder, 0.6f)});
  fillPath(c, girder, hex(0x07080c));
  Path road;
  road.addPolygon({at(kSide, kDeck, 0.6f), at(kSide + kRoad, kDeck, 0.6f), at(kSide + kRoad, kDeck, kAnchorage),
                   at(kSide, kDeck, kAnchorage)});
  fillPath(c, road, hex(0x1a1616));
  paintLine(c, at(kSide, kDeck, 0.6f), at(kSide, kDeck, kAnchorage), 1.2f, hex(0x8a6a50), 0.9f);
  paintLine(c, at(kSide, kDeck + kGirder, 0.6f), at(kSide, kDeck + kGirder, kAnchorage), 0.8f, hex(0x2a2428),
            0.8f);
  paintLine(c, at(kSide, kDeck - 3.0f, 0.6f), at(kSide, kDeck - 3.0f, kAnchorage), 0.9f, hex(0x0c0c10), 0.9f);
  for (float z = 0.7f; z < kAnchorage; z *= 1.12f)
    paintLine(c, at(kSide, kDeck - 3.0f, z), at(kSide, kDeck, z), fm::max(0.4f, 0.8f / z), hex(0x0c0c10), 0.9f);

  // The main cable: from the near anchorage over the towers, sagging between
  // them, with hangers down to the roadway; drawn in short straight pieces.
  const auto cableY = [&](float z) {
    if (z <= kNearTower) return kTowerTop + (kNearTower - z) / (kNearTower - 0.6f) * (kDeck - 4.0f - kTowerTop);
    if (z >= kFarTower) return kTowerTop + (z - kFarTower) / (kAnchorage - kFarTower) * (kDeck - kTowerTop);
    const float u = (z - kNearTower) / (kFarTower - kNearTower);
    return kTowerTop + (kDeck - 6.0f - kTowerTop) * 4.0f * u * (1.0f - u);
  };
  Vec2 previous = at(kSide, cableY(0.6f), 0.6f);
  for (float z = 0.62f; z <= kAnchorage; z *= 1.02f) {
    const Vec2 next = at(kSide, cableY(z), z);
    paintLine(c, previous, next, fm::max(0.7f, 2.2f / z), fogged(hex(0x101218), z));
    previous = next;
  }
  for (float z = kNearTower + 0.35f; z < kFarTower; z += 0.35f)
    paintLine(c, at(kSide, cableY(z), z), at(kSide, kDeck, z), fm::max(0.45f, 0.9f / z), fogged(hex(0x101218), z),
              0.8f);

  // Lamps at equal steps along the roadway, so ever closer on the picture;
  // each glows in the mist and trails down the water.
  Rng ripples(3337U);
  for (float z = 0.75f; z < kAnchorage; z += 0.65f) {
    const Vec2 base = at(kSide + 3.0f, kDeck, z);
    const Vec2 lamp = at(kSide + 3.0f, kDeck - 14.0f, z);
    const float fade = fm::exp(-z / 9.0f);
    paintLine(c, base, lamp, fm::max(0.4f, 1.2f / z), fogged(steel, z));
    addGlow(c, lamp, 3.0f + 20.0f / z, Rgb{1.0f, 0.72f, 0.4f} * (0.5f * fade));
    addGlow(c, lamp, 1.0f + 3.5f / z, Rgb{1.0f, 0.92f, 0.75f} * (1.6f * fade + 0.25f));
    // The pool of light it throws on the road.
    addGlow(c, at(kSide + 12.0f, kDeck, z), 2.0f + 14.0f / z, Rgb{1.0f, 0.7f, 0.4f} * (0.25f * fade));
    const float surface = horizon + kWater / z;
    const float length = 8.0f + 40.0f / z;
    for (float y = surface + 1.0f; y < fm::min(h, surface + length); y += 1.0f) {
      const float k = 1.0f - (y - surface) / length;
      if (!ripples.chance(0.75f)) continue;
      const float half = (0.6f + 2.0f / z) * ripples.range(0.6f, 1.6f);
      const float sway = ripples.range(-1.2f, 1.2f) * (1.0f + (y - surface) * 0.05f);
      fillRect(c, lamp.x + sway - half, y, lamp.x + sway + half, y + 0.8f, Rgb{1.0f, 0.75f, 0.45f},
               0.5f * k * fade + 0.05f);
    }
  }
  addFog(c, horizon - 10.0f, 14.0f, hex(0x4a4e58), 0.2f, 3331U);
  addFog(c, horizon + 8.0f, 6.0f, hex(0x3a3e48), 0.2f, 3333U, 60.0f);
  vignette(c, 0.45f);
}

// A figure stands black in a doorway flooded with white light; the light
// spills across the floor toward us, dust turning in it.
void drawDoorwayOfLight(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x020203)}, {1.0f, hex(0x08080c)}}, 0.0f, h);
  const float doorL = w * 0.44f;
  const float doorR = w * 0.56f;
  const float doorT = h * 0.12f;
  const float floorY = h * 0.72f;
  fillRect(c, doorL, doorT, doorR, floorY, Rgb{1.2f, 1.15f, 1.05f});
  addHalo(c, {w * 0.5f, h * 0.4f}, 12.0f, Rgb{0.8f, 0.85f, 1.0f} * 0.6f, 1.2f);
  // The spill of light on the floor, and the beam through the dusty air.
  Mask spill(c.width(), c.height());
  Path floorLight;
  floorLight.addPolygon({{doorL, floorY}, {doorR, floorY}, {w * 0.9f, h + 2.0f}, {w * 0.1f, h + 2.0f}});
  fillPath(spill, floorLight);
  blur(spill, 2);
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    const float s = spill.at(x, y);
    if (s <= 0.0f) return;
    const float fall = 1.0f - (fm::fl(y) - floorY) / (h - floorY) * 0.6f;
    p += Rgb{0.75f, 0.78f, 0.85f} * (s * 0.6f * fall);
  });
  // Floor boards: lines converging on the door.
  for (int i = -6; i <= 6; ++i) {
    const float x1 = w * 0.5f + fm::fl(i) * 30.0f;
    addLine(c, {w * 0.5f + fm::fl(i) * 2.0f, floorY}, {x1, h}, 0.5f, Rgb{-0.1f, -0.1f, -0.1f});
  }
  // The figure in the doorway and its long shadow.
  Pose pose = standingPose();
  pose.coat = 0.8f;
  const Figure f = figure({w * 0.5f, floorY - 23.0f}, 44.0f, 1.0f, pose);
  Mask m(c.width(), c.height());
  fillEach(m, f.path);
  Path shadow;
  shadow.addPolygon({{w * 0.49f, floorY}, {w * 0.51f, floorY}, {w * 0.56f, h + 1.0f}, {w * 0.44f, h + 1.0f}});
  fillPath(m, shadow);
  blur(m, 0);
  paint(c, m, hex(0x010101));
  Rng rng(3351U);
  for (int i = 0; i < 70; ++i) {
    const Vec2 p{w * 0.5f + rng.range(-40.0f, 40.0f), rng.range(h * 0.15f, h)};
    c.addSplat(p.x, p.y, Rgb{1.0f, 0.95f, 0.85f} * rng.range(0.05f, 0.35f));
  }
}

// Lightning forks down over the towers; the storm clouds flare violet.
void drawLightningCity(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  fillVertical(c, Gradient{{0.0f, hex(0x08061a)}, {0.6f, hex(0x1a1434)}, {1.0f, hex(0x2a1a3a)}}, 0.0f, h);
  addClouds(c, 3361U, {hex(0x120e24), hex(0xb08aff), 0.025f, 0.75f, 0.25f, 3.0f, 0.0f, 0.6f});
  addHalo(c, {w * 0.62f, h * 0.15f}, 30.0f, Rgb{0.6f, 0.5f, 1.0f} * 0.5f, 1.2f);
  addLightning(c, {w * 0.62f, h * 0.1f}, {w * 0.55f, h * 0.68f}, Rgb{0.85f, 0.8f, 1.0f} * 1.4f, 3362U);
  addLightning(c, {w * 0.2f, h * 0.05f}, {w * 0.3f, h * 0.4f}, Rgb{0.7f, 0.6f, 1.0f} * 0.6f, 3363U, 5);
  CityStyle city;
  city.groundY = h * 0.8f;
  city.minHeight = 15.0f;
  city.maxHeight = 70.0f;
  city.body = hex(0x06050c);
  city.haze = hex(0x1a1430);
  city.rim = hex(0x9a8aff);
  city.lit = 0.35f;
  city.windowSize = 0.8f;
  city.xOffset = 80.0f;
  drawCity(c, city, 3364U);
  WaterStyle water;
  water.tint = {0.7f, 0.65f, 0.95f};
  water.ripple = 2.0f;
  water.darkening = 0.55f;
  reflectWater(c, static_cast<int>(h * 0.8f), water, 3365U);
  rain(c, 3366U, 200, 0.1f);
}

// Tail lights stream down a wet highway into a neon city.
void drawNeonRoad(Raster& c) {
  const float w = widthOf(c);
  const float h = heightOf(c);
  const Vec2 vanish{w * 0.52f, h * 0.5f};
  fillVertical(c,
               Gradient{{0.0f, hex(0x06040e)},
                        {0.4f, hex(0x2a0c3a)},
                        {0.5f, hex(0x8a2a6a)},
                        {0.51f, hex(0x100812)},
                        {1.0f, hex(0x06040a)}},
               0.0f, h);
  CityStyle city;
  city.groundY = vanish.y;
  city.minHeight = 8.0f;
  city.maxHeight = 48.0f;
  city.minWidth = 4.0f;
  city.maxWidth = 12.0f;
  city.body = hex(0x1a0a24);
  city.haze = hex(0x7a2a6a);
  city.windowSize = 0.5f;
  city.lit = 0.45f;
  city.windowBrightness = 0.7f;
  drawCity(c, city, 3391U);
  addHalo(c, vanish, 20.0f, Rgb{1.0f, 0.3f, 0.7f} * 0.4f, 1.2f);
  // The road surface: wet, catching every light.
  forEachPixel(c, [&](int x, int y, Rgb& p) {
    if (fm::fl(y) < vanish.y) return;
    const float depth = (fm::fl(y) - vanish.y) / (h - vanish.y);
    const float lateral = (fm::fl(x) - vanish.x) / (depth * w * 0.9f + 1.0f);
    const float sheen = fbm2(lateral * 6.0f, 1.0f / (depth + 0.05f), 3, 3392U);
    p += Rgb{0.6f, 0.2f, 0.5f} * (0.15f * sheen * (1.0f - depth));
    if (fm::abs(fm::abs(lateral) - 0.12f) < 0.008f && fm::fract(1.0f / (depth + 0.05f) * 0.6f) < 0.5f)
      p += Rgb{0.8f, 0.8f, 0.7f} * 0.35f;
  });
  // Light trails: red going away on the right, white coming on the left.
  for (int lane = 0; lane < 4; ++lane) {
    const float side = lane < 2 ? 1.0f : -1.0f;
    const float offset = side * (0.04f + 0.06f * fm::fl(lane % 2));
    const Rgb col = side > 0.0f ? Rgb{1.0f, 0.1f, 0.12f} : Rgb{1.0f, 0.95f, 0.85f};
    const Vec2 near{vanish.x + offset * w * 9.0f, h + 2.0f};
    addLine(c, vanish + Vec2{offset * 30.0f, 0.5f}, near, 1.6f, col * 0.9f, true);
    addLine(c, vanish + Vec2{offset * 30.0f, 0.5f}, near, 5.0f, col * 0.12f, true);
  }
  rain(c, 3393U, 160, 0.08f);
}

} // namespace artgen
