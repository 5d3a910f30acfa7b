/*
 * Draws short labels from built-in bitmaps for digits and a few lowercase letters. Each character
 * is resolved to seven row bytes or to nothing, then its set bits are enlarged and plotted with
 * clipping at the image edges. Every character takes one equal cell, so the measured width depends
 * only on the length and scale.
 */
#include "tools/image/digits.h"

namespace image {
namespace {

// One row a byte, the leftmost pixel in bit 4.
constexpr std::uint8_t kGlyphs[10][kDigitHeight] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
};

// The few letters the labels use ("scene", "frame").
struct Letter {
  char c;
  std::uint8_t rows[kDigitHeight];
};
// Searched in order by glyphOf, so a new letter needs only an entry here, with its rows in the
// same bit layout as the digits.
constexpr Letter kLetters[] = {
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}}, {'c', {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}}, {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}}, {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}}, {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
};

// The glyph of c, or none (a space, or a character the font lacks).
const std::uint8_t* glyphOf(char c) {
  if (c >= '0' && c <= '9') return kGlyphs[c - '0'];
  for (const Letter& l : kLetters)
    if (l.c == c) return l.rows;
  return nullptr;
}

constexpr std::int32_t kGap = 1; // pixels between digits, before scaling

// Clips pixel by pixel, so a label may start at negative coordinates or run past an edge and still
// show its visible part.
void plot(Image& image, std::int32_t x, std::int32_t y, std::uint8_t grey) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
    std::uint8_t* p = image.at(x, y);
    p[0] = p[1] = p[2] = grey;
  }
}

} // namespace

std::int32_t textWidth(const std::string& text, std::int32_t scale) {
  const auto n = static_cast<std::int32_t>(text.size());
  // The empty case is separate because the formula would give minus one gap; 5 characters at scale
  // 1 give 5 * 6 - 1 = 29.
  return n == 0 ? 0 : (n * (kDigitWidth + kGap) - kGap) * scale;
}

void drawLabel(Image& image, std::int32_t x, std::int32_t y, const std::string& text, std::int32_t scale,
               std::uint8_t grey) {
  for (const char c : text) {
    if (const std::uint8_t* glyph = glyphOf(c)) {
      for (std::int32_t row = 0; row < kDigitHeight * scale; ++row) {
        for (std::int32_t col = 0; col < kDigitWidth * scale; ++col) {
          // Column 0 reads bit 4 and the last column bit 0; at scale 3, columns 0 to 2 all read
          // bit 4.
          if ((glyph[row / scale] >> (kDigitWidth - 1 - col / scale) & 1) != 0) {
            plot(image, x + col, y + row, grey);
          }
        }
      }
    }
    // Outside the glyph test, so a space or unknown character still moves the pen by a full cell.
    x += (kDigitWidth + kGap) * scale;
  }
}

} // namespace image
