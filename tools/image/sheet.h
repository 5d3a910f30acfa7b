#pragma once
// Lays pictures out in rows on one sheet, each with its label below it.

#include "tools/image/image.h"

#include <string>
#include <vector>

namespace image {

struct Tile {
  std::string label; // one line, or several parted by '\n'

  Image picture;
};

inline constexpr std::int32_t kSheetWidth = 1200;

// Half-size copy (each pixel the mean of a 2x2 block).
Image halve(const Image& picture);

// The tiles (already shrunk) flowed left to right in rows of at most
// sheetWidth pixels, each with its label under it in letters labelScale
// pixels to a font pixel.
Image layOut(const std::vector<Tile>& tiles, std::int32_t sheetWidth = kSheetWidth, std::int32_t labelScale = 2);

} // namespace image
