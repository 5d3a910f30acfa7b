// Draws the picture of one catalogue entry.
#pragma once

#include "tools/artgen/raster.h"
#include "tools/artgen/catalogue.h"

namespace artgen {

Raster drawPicture(const CatalogueEntry& entry);

} // namespace artgen
