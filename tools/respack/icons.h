#pragma once
// The program's icons, drawn here: a glowing ring on a dark ground. Icon
// images 1 to 3 and the groups 161 (32x32 at 256 colours, 16x16 at 16 colours)
// and 162 (16x16 at 256 colours) over them.

#include "tools/respack/resource.h"

#include <cstdint>
#include <vector>

namespace respack {

struct IconImage {
  std::int32_t id;
  std::int32_t size;          // width and height in pixels
  std::uint16_t bitsPerPixel; // 4 or 8
};

inline constexpr IconImage kIconImages[] = {{1, 32, 8}, {2, 16, 4}, {3, 16, 8}};

struct IconGroup {
  std::int32_t id;
  std::vector<std::int32_t> images;
};

// 161 comes first: it is the icon the shell shows for the executable.
std::vector<IconGroup> iconGroups();

// The image as an icon resource holds it: a bitmap header of twice the
// height, the palette, the colour rows and the transparency mask, bottom-up.
std::vector<std::uint8_t> iconImageResource(const IconImage& image);

// The group's directory: a header, then one 14-byte entry per image.
std::vector<std::uint8_t> iconGroupResource(const IconGroup& group);

// Every icon image and group as resources.
std::vector<Resource> iconResources();

} // namespace respack
