#pragma once
// Blends placed glyphs into a context in one colour, each clipped to a box.

#include "platform/comdll/text_layout.h"
#include "platform/gdi/gdi.h"

#include <vector>

namespace comdll::text {

void paintGlyphs(gdi::Dc dc, const std::vector<PlacedGlyph>& glyphs, const gdi::Rect& clip, gdi::Colour colour);

} // namespace comdll::text
