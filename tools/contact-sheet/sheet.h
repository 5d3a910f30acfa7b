#pragma once
// Lays pictures out in rows, each shrunk to half size with its id below it.

#include "tools/contact-sheet/image.h"

#include <string>
#include <vector>

namespace sheet {

struct Tile {
  std::string label;
  Image picture;
};

inline constexpr std::int32_t kSheetWidth = 1200;

// Half-size copy (each pixel the mean of a 2x2 block).
Image halve(const Image& picture);

// The tiles (already shrunk) flowed left to right in rows of at most
// kSheetWidth pixels, each with its label under it.
Image layOut(const std::vector<Tile>& tiles);

} // namespace sheet
