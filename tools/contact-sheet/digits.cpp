/*
 * Turns a string of digits into grey pixels by looking up each digit's bitmap, enlarging it by
 * whole-number scaling and dropping pixels outside the image. Measuring and drawing share one cell
 * width, so a caller can place text from its measured size.
 */
#include "tools/contact-sheet/digits.h"

namespace sheet {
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

constexpr std::int32_t kGap = 1; // pixels between digits, before scaling

void plot(Image& image, std::int32_t x, std::int32_t y, std::uint8_t grey) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
    std::uint8_t* p = image.at(x, y);
    p[0] = p[1] = p[2] = grey;
  }
}

} // namespace

std::int32_t textWidth(const std::string& text, std::int32_t scale) {
  const auto n = static_cast<std::int32_t>(text.size());
  // The last digit has no gap after it, hence the subtraction: 3 digits at scale 2 give (3 * 6 -
  // 1) * 2 = 34.
  return n == 0 ? 0 : (n * (kDigitWidth + kGap) - kGap) * scale;
}

void drawDigits(Image& image, std::int32_t x, std::int32_t y, const std::string& text, std::int32_t scale,
                std::uint8_t grey) {
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      const auto& glyph = kGlyphs[c - '0'];
      for (std::int32_t row = 0; row < kDigitHeight * scale; ++row) {
        for (std::int32_t col = 0; col < kDigitWidth * scale; ++col) {
          // Dividing by scale repeats each font pixel as a square block: at scale 2, columns 0 and
          // 1 both test bit 4, and columns 8 and 9 test bit 0.
          if ((glyph[row / scale] >> (kDigitWidth - 1 - col / scale) & 1) != 0) {
            plot(image, x + col, y + row, grey);
          }
        }
      }
    }
    // Other characters advance too, leaving a blank cell that textWidth also counts.
    x += (kDigitWidth + kGap) * scale;
  }
}

} // namespace sheet
