#pragma once
// Where pixels live: a block of rows of 32-bit (B, G, R, X) or 24-bit (B, G, R)
// pixels, stored top-down or bottom-up. Coordinates are from the top-left.

#include "platform/gdi/gdi.h"

#include <cstddef>
#include <cstdint>

namespace gdi::detail {

struct Surface {
  std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;        // bytes from one memory row to the next
  std::int32_t bytesPerPixel = 0; // 4 or 3
  bool topDown = true;

  // The first byte of row y (0 is the top row).
  std::uint8_t* row(std::int32_t y) const {
    const std::int32_t memoryRow = topDown ? y : height - 1 - y;
    return bits + static_cast<std::ptrdiff_t>(memoryRow) * stride;
  }
  std::uint8_t* pixel(std::int32_t x, std::int32_t y) const {
    return row(y) + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
  }
  Rect bounds() const { return Rect{0, 0, width, height}; }
};

// Pixels are stored blue, green, red (then a zero byte in the 32-bit format);
// colours are 0x00BBGGRR.
inline void storeColour(std::uint8_t* p, std::int32_t bytesPerPixel, Colour colour) {
  p[0] = blueOf(colour);
  p[1] = greenOf(colour);
  p[2] = redOf(colour);
  if (bytesPerPixel == 4) p[3] = 0;
}

inline Colour loadColour(const std::uint8_t* p) { return rgb(p[2], p[1], p[0]); }

} // namespace gdi::detail
