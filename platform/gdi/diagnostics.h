#pragma once
// What tests and tools may look at and control in the graphics layer: any
// bitmap's pixels, live counts, a fault to inject, the fresh start. The system
// never includes this.

#include "platform/gdi/gdi.h"

#include <cstddef>
#include <cstdint>

namespace gdi::device {

// Read access to any bitmap's pixels, for tests and tools.
struct PixelView {
  std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;        // bytes from one memory row to the next
  std::int32_t bytesPerPixel = 0; // 4 (0x00RRGGBB little-endian: B, G, R, X) or 3 (B, G, R)
  bool topDown = true;            // memory row 0 is the top row
  // The pixel at (x, y) from the top-left, as 0x00BBGGRR; 0 outside the bitmap.
  Colour at(std::int32_t x, std::int32_t y) const;
};
bool view(Bitmap bitmap, PixelView* out);
// The bitmap currently selected into a context (none for a view of the screen).
Bitmap selectedBitmap(Dc dc);

// Live objects by kind, stock objects and the screen not counted.
std::size_t liveObjects(Kind kind);
std::size_t liveObjects(); // all kinds

// Fault injection: while set, every bitmap creation fails as if memory ran out.
void refuseBitmapCreation(bool refuse);

// Deletes every object and the screen, for a fresh start between tests: every
// handle made before goes stale, the draw count returns to 0 and bitmap
// creation is no longer refused. Stock objects stay.
void reset();

} // namespace gdi::device
