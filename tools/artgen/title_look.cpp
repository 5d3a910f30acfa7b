/*
 * Turns letter outlines into a coverage mask and paints metal lettering from it. The mask comes
 * first and must match the raster's size, since both are read at the same pixel. Blurred copies
 * supply the glow and the rim; the glow is added before the metal face, which then covers it
 * inside the letters.
 */
#include "tools/artgen/title_look.h"

namespace artgen {

Mask lettersMask(const Path& letters, int width, int height) {
  Mask mask(width, height);
  fillPath(mask, letters);
  return mask;
}

void drawTitle(Raster& raster, const Mask& mask, float top, float bottom, float left, float right,
               const TitleLook& look) {
  // Glow: a tight one and a wide faint one, as light.
  Mask near = mask;
  blur(near, static_cast<int>(look.glowRadius * 0.4f) + 1);
  Mask far = mask;
  blur(far, static_cast<int>(look.glowRadius * 1.6f) + 1);
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float g = (near.at(x, y) * 0.9f + far.at(x, y) * 0.8f) * look.glowStrength * look.opacity;
    if (g > 0.0f) p += look.glow * g;
  });

  Mask bevel = mask;
  blur(bevel, 1);
  const float height = bottom - top;
  const float span = right - left;
  const Gradient metal{{0.0f, look.metalTop},  {0.42f, look.metalMid},   {0.5f, look.metalMid * 0.8f},
                       {0.53f, look.metalLow}, {0.8f, look.metalBottom}, {1.0f, look.metalLow * 0.8f}};
  forEachPixel(raster, [&](int x, int y, Rgb& p) {
    const float m = mask.at(x, y);
    // The blur spills one pixel past the outline, and 1 - m removes what lies inside, leaving a
    // thin line around the letters.
    const float edge = bevel.at(x, y) * (1.0f - m);
    if (edge > 0.0f) p += look.edge * (edge * 1.6f * look.opacity);
    if (m <= 0.0f) return;
    // Light from the upper left on the bevelled rims.
    const float gx = bevel.get(x + 1, y) - bevel.get(x - 1, y);
    const float gy = bevel.get(x, y + 1) - bevel.get(x, y - 1);
    const float lit = fm::clamp(-(gx * 0.6f + gy * 0.8f) * 1.8f, -0.6f, 1.0f);
    const float t = fm::clamp01((fm::fl(y) + 0.5f - top) / height);
    Rgb c = metal(t) * (0.85f + 0.5f * lit);
    if (look.sheen >= 0.0f) {
      // Zero along the highlight's centre, which shifts by 0.12 of the span from top to bottom and
      // so slants; the light falls to 1/e a thirtieth of the span away.
      const float u = (fm::fl(x) - left) / span - look.sheen - (t - 0.5f) * 0.12f;
      c += Rgb{1.0f, 0.97f, 0.9f} * (0.9f * fm::exp(-u * u * 900.0f));
    }
    raster.over(x, y, c, m * look.opacity);
  });
}

} // namespace artgen
