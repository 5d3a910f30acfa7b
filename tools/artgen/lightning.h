// A forked lightning bolt, drawn as glowing light.
#pragma once

#include <cstdint>

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

void addLightning(Raster& raster, Vec2 from, Vec2 to, Rgb color, std::uint32_t seed, int depth = 6);

} // namespace artgen
