#pragma once
// Draws decimal numbers in a small built-in 5x7 pixel font.

#include "tools/contact-sheet/image.h"

#include <string>

namespace sheet {

inline constexpr std::int32_t kDigitWidth = 5;
inline constexpr std::int32_t kDigitHeight = 7;

// The width in pixels of `text` (digits) drawn at `scale`.
std::int32_t textWidth(const std::string& text, std::int32_t scale);

// Draws the digits of `text` with their top-left at (x, y), clipped to the image.
void drawDigits(Image& image, std::int32_t x, std::int32_t y, const std::string& text, std::int32_t scale,
                std::uint8_t grey);

} // namespace sheet
