/*
 * Gives effects tests fresh state, a surface to draw on and pictures with known pixels. A test
 * draws through a Composition's context, and the checks read its bitmap directly through a
 * PixelView. positionColour and positionOf are inverses, so a drawn pixel can be traced back to
 * its place in the source picture.
 */
#include "tests/effects/effects_fixture.h"

#include "tests/support/fresh_state.h"
#include "platform/gdi/diagnostics.h"

namespace effects_test {

void ShowTest::SetUp() { fresh_state::resetAll(); }

// Tests may end with currentPicture or screenSnapshot still set, so the objects are counted only
// after resetSystem; a test's own bitmaps and contexts must be deleted by then.
void ShowTest::TearDown() {
  fresh_state::resetSystem();
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 0u) << "a context was left behind";
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 0u) << "a bitmap was left behind";
  fresh_state::resetAll();
}

Composition::Composition(std::int32_t width, std::int32_t height)
    : bitmap_(gdi::createCompatibleBitmap(gdi::Dc{}, width, height)), dc_(gdi::createCompatibleDc(gdi::Dc{})),
      previous_(gdi::selectObject(dc_, bitmap_)) {}

Composition::~Composition() {
  // The bitmap has to leave the context before either is deleted.
  gdi::selectObject(dc_, previous_);
  gdi::deleteDc(dc_);
  gdi::deleteObject(bitmap_);
}

gdi::Colour Composition::at(std::int32_t x, std::int32_t y) const {
  gdi::device::PixelView view;
  gdi::device::view(bitmap_, &view);
  return view.at(x, y);
}

void Composition::fill(gdi::Colour colour) {
  const gdi::Brush brush = gdi::createSolidBrush(colour);
  gdi::fillRect(dc_, gdi::Rect{0, 0, 10000, 10000}, brush);
  gdi::deleteObject(brush);
}

bool Composition::all(const gdi::Rect& rect, gdi::Colour colour) const {
  gdi::device::PixelView view;
  gdi::device::view(bitmap_, &view);
  for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
    for (std::int32_t x = rect.left; x < rect.right; ++x) {
      if (view.at(x, y) != colour) return false;
    }
  }
  return true;
}

gdi::Bitmap makePicture(std::int32_t width, std::int32_t height, const PixelFn& pixel) {
  // Rounded up to a multiple of 4 (249 becomes 252), so a 24-bit row fills whole 4-byte units
  // without padding bytes.
  const std::int32_t padded = (width + 3) / 4 * 4;
  gdi::BitmapInfo info{};
  info.header.width = padded;
  info.header.height = height;
  info.header.sizeImage = static_cast<std::uint32_t>(padded * height * 3);
  void* bits = nullptr;
  const gdi::Bitmap bitmap = gdi::createDibSection(gdi::Dc{}, &info, gdi::kDibRgbColours, &bits);
  gdi::setContentWidth(bitmap, width);
  auto* rows = static_cast<std::uint8_t*>(bits);
  for (std::int32_t y = 0; y < height; ++y) {
    // Bottom-up: y 0 is the last row in memory.
    std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(height - 1 - y) * padded * 3;
    for (std::int32_t x = 0; x < width; ++x) {
      const gdi::Colour c = pixel(x, y);
      row[3 * x] = gdi::blueOf(c);
      row[3 * x + 1] = gdi::greenOf(c);
      row[3 * x + 2] = gdi::redOf(c);
    }
  }
  return bitmap;
}

gdi::Colour positionColour(std::int32_t x, std::int32_t y) {
  // Green carries the high bits: x 300, y 260 gives red 44, green 0x89, blue 4. Unambiguous for x
  // below 4096 and y below 2048.
  return gdi::rgb(static_cast<std::uint8_t>(x & 0xFF),
                  static_cast<std::uint8_t>(0x80 | ((x >> 8) & 0x0F) << 3 | ((y >> 8) & 0x07)),
                  static_cast<std::uint8_t>(y & 0xFF));
}

gdi::Point positionOf(gdi::Colour colour) {
  const std::int32_t g = gdi::greenOf(colour);
  return {gdi::redOf(colour) | ((g >> 3) & 0x0F) << 8, gdi::blueOf(colour) | (g & 0x07) << 8};
}

} // namespace effects_test
