#pragma once
// How much room AIDrawText takes for a string, for the device's own screens
// (the shell's top bar and message box), which size their boxes to their texts.

#include <cstdint>

namespace comdll::text {

struct TextExtent {
  std::int32_t width = 0;  // from the box's left to the right edge of the ink
  std::int32_t height = 0; // lines times the line height
  std::int32_t lines = 0;
};

// The text laid out from the left at `size` (as AIDrawText::size), wrapped at
// `wrapWidth` pixels when it is above 0, else on unwrapped lines.
TextExtent measureText(const char16_t* text, std::int32_t size, bool bold, std::int32_t wrapWidth);

} // namespace comdll::text
