/*
 * Builds the emblem as one path, measured in multiples of its radius so that it scales as a whole,
 * and shades it through the title drawing code. drawEmblem turns the path into a mask the size of
 * the raster, sets up a metal look, draws both, and lays a last glow over the centre.
 */
#include "tools/artgen/emblem.h"

#include "tools/artgen/light.h"
#include "tools/artgen/title_look.h"

namespace artgen {

Path emblemPath(Vec2 c, float r) {
  Path p;
  p.addRing(c.x, c.y, r, r * 0.86f);
  p.addRing(c.x, c.y, r * 0.78f, r * 0.74f);
  // Twelve notches around the outer ring.
  for (int i = 0; i < 12; ++i) {
    const float a = fm::kTau * fm::fl(i) / 12.0f;
    // Angle 0 points up because y grows downward, and i = 3 points right; n is perpendicular to d
    // and gives the notch its width.
    const Vec2 d{fm::sin(a), -fm::cos(a)};
    const Vec2 n{-d.y, d.x};
    // The notches at up, right, down and left reach 1.26 r, the others 1.14 r.
    const float len = (i % 3 == 0) ? 0.22f : 0.1f;
    const Vec2 o = c + d * (r * 1.04f);
    const Vec2 in = c + d * (r * (1.04f + len));
    const float hw = r * 0.025f;
    p.addPolygon({o + n * hw, in + n * (hw * 0.3f), in - n * (hw * 0.3f), o - n * hw});
  }
  p.addStar(c.x, c.y, 4, r * 1.35f, r * 0.2f, 0.0f);
  // A chevron under the star's centre.
  const float s = r * 0.5f;
  p.addPolygon({{c.x - s, c.y - s * 0.25f},
                {c.x - s * 0.7f, c.y - s * 0.25f},
                {c.x, c.y + s * 0.75f},
                {c.x + s * 0.7f, c.y - s * 0.25f},
                {c.x + s, c.y - s * 0.25f},
                {c.x, c.y + s * 1.15f}});
  return p;
}

void drawEmblem(Raster& raster, Vec2 centre, float radius, float sheen, float glow) {
  const Mask mask = lettersMask(emblemPath(centre, radius), raster.width(), raster.height());
  TitleLook look;
  look.glow = Rgb{0.3f, 0.6f, 1.0f} * (0.5f * glow);
  look.glowRadius = radius * 0.12f;
  look.glowStrength = 0.45f; // the ring encloses its glow; keep the inside dark
  look.edge = Rgb{0.6f, 0.8f, 1.0f} * 0.6f;
  look.metalTop = hex(0x8a93a8);
  look.metalMid = hex(0xf2f4ff);
  look.metalLow = hex(0x4a4038);
  look.metalBottom = hex(0xd8b27a);
  look.sheen = sheen;
  // These bounds repeat the star's 1.35 radius from emblemPath, so the two must change together.
  drawTitle(raster, mask, centre.y - radius * 1.35f, centre.y + radius * 1.35f, centre.x - radius * 1.35f,
            centre.x + radius * 1.35f, look);
  addGlow(raster, centre, radius * 0.3f, Rgb{0.8f, 0.9f, 1.0f} * (0.45f * glow));
}

} // namespace artgen
