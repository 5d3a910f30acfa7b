// The look of the title lettering: brushed metal with a bevel, a bright edge and a glow.
#pragma once

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"
#include "tools/artgen/mask.h"

namespace artgen {

struct TitleLook {
  Rgb glow{0.35f, 0.55f, 1.0f};
  float glowRadius = 6.0f;
  Rgb edge{0.8f, 0.9f, 1.0f};
  Rgb metalTop{0.25f, 0.3f, 0.42f};
  Rgb metalMid{0.95f, 0.97f, 1.0f};
  Rgb metalLow{0.55f, 0.42f, 0.3f};
  Rgb metalBottom{0.95f, 0.75f, 0.45f};
  float sheen = -1.0f; // where a diagonal highlight crosses, 0..1 along the text; < 0 for none
  float opacity = 1.0f;
  float glowStrength = 1.0f;
};

// The letters' coverage at the raster size.
Mask lettersMask(const Path& letters, int width, int height);

// Paints `letters` (already filled into `mask`) with the look. `top` and `bottom`
// are the lettering's cap line and baseline in pixels, which the metal follows.
void drawTitle(Raster& raster, const Mask& mask, float top, float bottom, float left, float right,
               const TitleLook& look);

} // namespace artgen
