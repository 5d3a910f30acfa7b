/*
 * Intersects each glyph's box with the clip box and blends only the part left over.
 */
#include "platform/comdll/text_paint.h"

#include <algorithm>

namespace comdll::text {

void paintGlyphs(gdi::Dc dc, const std::vector<PlacedGlyph>& glyphs, const gdi::Rect& clip, gdi::Colour colour) {
  for (const PlacedGlyph& placed : glyphs) {
    const Glyph& g = *placed.glyph;
    const std::int32_t left = std::max(placed.x, clip.left);
    const std::int32_t top = std::max(placed.y, clip.top);
    const std::int32_t right = std::min(placed.x + g.width, clip.right);
    const std::int32_t bottom = std::min(placed.y + g.height, clip.bottom);
    if (right <= left || bottom <= top) continue;
    // Skips the coverage cut off above and to the left: a glyph 8 wide at (10, 5), clipped from
    // (12, 7), starts at byte 2 * 8 + 2 = 18.
    const std::uint8_t* first =
        g.coverage.data() + static_cast<std::ptrdiff_t>(top - placed.y) * g.width + (left - placed.x);
    gdi::blendCoverage(dc, left, top, first, right - left, bottom - top, g.width, colour);
  }
}

} // namespace comdll::text
