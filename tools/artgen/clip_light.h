// How much light a clip's drawing has: the first and last few drawings of a
// clip rise from black and fall back to it, so the clip never starts or ends
// with a hard cut between the black frames around it.
#pragma once

#include "tools/artgen/raster.h"

namespace artgen {

// 1 in the clip's body; less toward either end, the first and last drawing
// lit at a tenth.
float clipLight(int frame, int frameCount);

// Scales every pixel's light by `light`.
void dimTo(Raster& raster, float light);

} // namespace artgen
