// The show's emblem: a ringed four-pointed star over a chevron, drawn in metal.
#pragma once

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

Path emblemPath(Vec2 centre, float radius);

// Draws the emblem with its glow. `sheen` in [0, 1] places the highlight;
// `glow` scales the light around it.
void drawEmblem(Raster& raster, Vec2 centre, float radius, float sheen, float glow);

} // namespace artgen
