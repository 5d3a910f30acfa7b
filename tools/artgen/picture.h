// Draws the picture of one catalogue entry.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/catalogue.h"

namespace artgen {

Canvas drawPicture(const CatalogueEntry& entry);

} // namespace artgen
