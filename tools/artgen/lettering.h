// The show's title lettering: glyph outlines of the title face (DejaVu Sans Bold,
// read with FreeType, unhinted, so every machine gets the same curves) as paths.
#pragma once

#include <string_view>

#include "tools/artgen/geometry.h"

namespace artgen {

struct TextLayout {
  Path path;   // in pixels, the baseline's left end at (0, 0), y downward
  float width; // advance width
  float capHeight;
};

// `size` is the em size in pixels; `tracking` adds space between letters, in ems.
TextLayout layoutText(std::string_view text, float size, float tracking = 0.0f);

// The same, centred on `centre` (horizontally on the advance, vertically on the capitals).
Path centredText(std::string_view text, float size, Vec2 centre, float tracking = 0.0f);

} // namespace artgen
