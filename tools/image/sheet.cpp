/*
 * Shrinks pictures and arranges them with labels on one sheet. Layout takes two passes: the first
 * flows the tiles into rows and records their positions, which settles the sheet's height, and the
 * second pastes pictures and draws labels at those positions. Label measuring and drawing use the
 * same line spacing, so the reserved space matches the text.
 */
#include "tools/image/sheet.h"

#include "tools/image/digits.h"

#include <algorithm>
#include <string>
#include <vector>

namespace image {
namespace {

constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kLabelGap = 4;
constexpr std::int32_t kLineGap = 2; // between a label's lines, before scaling
constexpr std::uint8_t kBackground = 40;
constexpr std::uint8_t kLabelGrey = 220;

struct Placed {
  std::int32_t x;
  std::int32_t y;
};

// Copies without clipping, so the whole picture must lie inside the sheet.
void paste(Image& sheet, const Image& picture, std::int32_t left, std::int32_t top) {
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::uint8_t* s = picture.at(x, y);
      std::uint8_t* d = sheet.at(left + x, top + y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
}

std::vector<std::string> linesOf(const std::string& label) {
  // Starts with one empty line, so an empty label still yields one line and keeps its height in
  // the layout.
  std::vector<std::string> lines(1);
  for (const char c : label) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::int32_t labelWidth(const std::vector<std::string>& lines, std::int32_t scale) {
  std::int32_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, textWidth(line, scale));
  return widest;
}

std::int32_t labelHeight(const std::vector<std::string>& lines, std::int32_t scale) {
  const auto n = static_cast<std::int32_t>(lines.size());
  // Gaps fall only between lines: two lines at scale 2 take (2 * 7 + 2) * 2 = 32 pixels.
  return (n * kDigitHeight + (n - 1) * kLineGap) * scale;
}

} // namespace

Image halve(const Image& picture) {
  // Odd sizes round down, so 5 x 3 becomes 2 x 1 and the last column and row are dropped; the
  // minimum of 1 keeps a one-pixel side from vanishing.
  Image half = blank(std::max(1, picture.width / 2), std::max(1, picture.height / 2));
  for (std::int32_t y = 0; y < half.height; ++y) {
    for (std::int32_t x = 0; x < half.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        int count = 0;
        for (std::int32_t dy = 0; dy < 2; ++dy) {
          for (std::int32_t dx = 0; dx < 2; ++dx) {
            const std::int32_t sx = x * 2 + dx;
            const std::int32_t sy = y * 2 + dy;
            // Matters when a side is one pixel long: the block then has fewer samples, and the
            // mean divides by those actually found.
            if (sx < picture.width && sy < picture.height) {
              sum += picture.at(sx, sy)[c];
              ++count;
            }
          }
        }
        half.at(x, y)[c] = static_cast<std::uint8_t>(count == 0 ? 0 : sum / count);
      }
    }
  }
  return half;
}

Image layOut(const std::vector<Tile>& tiles, std::int32_t sheetWidth, std::int32_t labelScale) {
  std::vector<Placed> places;
  std::int32_t x = kMargin;
  std::int32_t y = kMargin;
  std::int32_t rowHeight = 0;
  for (const Tile& tile : tiles) {
    const std::vector<std::string> lines = linesOf(tile.label);
    const std::int32_t w = std::max(tile.picture.width, labelWidth(lines, labelScale));
    const std::int32_t h = tile.picture.height + kLabelGap + labelHeight(lines, labelScale);
    // A tile at the left margin never wraps, so one too wide for the sheet cannot leave an empty
    // row. With a sheet width of 300 and tiles 130 wide, two fit at x = 10 and 150; the third, at
    // 290, starts a new row.
    if (x > kMargin && x + w + kMargin > sheetWidth) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += w + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  // The last row's height is added here because y only moves down on a wrap; with no tiles the
  // sheet is just two margins high.
  Image sheet = blank(sheetWidth, y + rowHeight + kMargin, kBackground);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Tile& tile = tiles[i];
    paste(sheet, tile.picture, places[i].x, places[i].y);
    std::int32_t top = places[i].y + tile.picture.height + kLabelGap;
    for (const std::string& line : linesOf(tile.label)) {
      drawLabel(sheet, places[i].x, top, line, labelScale, kLabelGrey);
      top += (kDigitHeight + kLineGap) * labelScale;
    }
  }
  return sheet;
}

} // namespace image
