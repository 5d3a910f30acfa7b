#pragma once
// Draws labels in a small built-in 5x7 pixel font: the digits, the lowercase
// letters the tools' labels use ("scene", "frame", "fade in", "pan", "zoom",
// "clip", "title", "opening"...), "-" and spaces.

#include "tools/image/image.h"

#include <string>

namespace image {

inline constexpr std::int32_t kDigitWidth = 5;
inline constexpr std::int32_t kDigitHeight = 7;

// The width in pixels of `text` drawn at `scale`.
std::int32_t textWidth(const std::string& text, std::int32_t scale);

// Draws `text` with its top-left at (x, y), clipped to the image; a character
// the font lacks is left blank.
void drawLabel(Image& image, std::int32_t x, std::int32_t y, const std::string& text, std::int32_t scale,
               std::uint8_t grey);

} // namespace image
