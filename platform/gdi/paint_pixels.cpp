// Row loops of fills and coverage blends.
#include "platform/gdi/pixels.h"

#include <cstring>

namespace gdi::detail {
namespace {

// Adding 127 before dividing rounds to the nearest value: colour 200 over pixel 100 at alpha 128
// gives 38427 / 255 = 150. With alpha up to 255 the result never exceeds 255, so the cast loses
// nothing.
std::uint8_t blendChannel(std::uint32_t colour, std::uint32_t pixel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>((colour * alpha + pixel * (255 - alpha) + 127) / 255);
}

} // namespace

// The first row is written before r.bottom is looked at, so r must hold at least one row.
void fillPixels(const Surface& dst, const Rect& r, Colour colour) {
  const std::int32_t bpp = dst.bytesPerPixel;
  // The first row pixel by pixel, every later row a copy of it.
  std::uint8_t* first = dst.pixel(r.left, r.top);
  std::uint8_t* d = first;
  for (std::int32_t x = r.left; x < r.right; ++x, d += bpp) storeColour(d, bpp, colour);
  const std::size_t rowBytes = static_cast<std::size_t>(d - first);
  for (std::int32_t y = r.top + 1; y < r.bottom; ++y) std::memcpy(dst.pixel(r.left, y), first, rowBytes);
}

void blendPixels(const Surface& dst, std::int32_t x, std::int32_t y, const std::uint8_t* coverage,
                 std::int32_t count, Colour colour) {
  const std::int32_t bpp = dst.bytesPerPixel;
  std::uint8_t* d = dst.pixel(x, y);
  for (std::int32_t i = 0; i < count; ++i, d += bpp) {
    const std::uint32_t a = coverage[i];
    // Zero coverage would give the pixel back unchanged, so the reads and writes are skipped.
    if (a == 0) continue;
    d[0] = blendChannel(blueOf(colour), d[0], a);
    d[1] = blendChannel(greenOf(colour), d[1], a);
    d[2] = blendChannel(redOf(colour), d[2], a);
  }
}

} // namespace gdi::detail
