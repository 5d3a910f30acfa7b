#pragma once
// Lays a string out in a box: lines broken at line feeds and, when wrapping, at
// spaces (a word wider than the box is broken between characters), each line set
// from the left or centred, baselines one line height apart.

#include "platform/comdll/text_glyphs.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace comdll::text {

// UTF-16 to code points; a lone surrogate becomes U+FFFD.
std::u32string decodeUtf16(std::u16string_view text);

struct LayoutStyle {
  Face face = Face::regular;
  std::int32_t pixelSize = 12;
  bool centre = false;
  bool wrap = false;
};

// A glyph's coverage placed in the context: its top-left corner at (x, y).
struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// How much room a layout took: its lines, and the right edge of its ink.
struct LayoutExtent {
  std::int32_t lines = 0;
  std::int32_t inkRight = 0;
};

// Places the glyphs of `text` in `box`. Lines that start below the box's bottom
// are left out; nothing is clipped here. An empty box (right <= left) only
// allows unwrapped lines set from the left.
std::vector<PlacedGlyph> layOut(std::u32string_view text, const gdi::Rect& box, const LayoutStyle& style,
                                LayoutExtent* extent = nullptr);

} // namespace comdll::text
