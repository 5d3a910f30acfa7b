// Draws and encodes a set of catalogue pictures on several threads. The
// pictures are independent, so each comes out the same whichever thread draws it.
#pragma once

#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/jpeg_writer.h"

namespace artgen {

// One encoded picture per entry, in the entries' order.
std::vector<EncodedPicture> renderPictures(const std::vector<CatalogueEntry>& entries, unsigned threads);

} // namespace artgen
