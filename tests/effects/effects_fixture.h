#pragma once
// Shared by the effects and show tests: a fresh device and fresh show state per
// test, a 240x320 composition like the frame cycle's, and pictures made
// straight in the graphics layer.

#include "platform/gdi/wiring.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace effects_test {

// Every layer as at process start before and after each test, and nothing of
// the device's left behind by the test.
class ShowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
};

// The frame's surface: a black 240x320 bitmap compatible with the screen in a
// memory context.
class Composition {
public:
  Composition(std::int32_t width = 240, std::int32_t height = 320);
  ~Composition();
  Composition(const Composition&) = delete;
  Composition& operator=(const Composition&) = delete;

  gdi::Dc dc() const { return dc_; }
  gdi::Bitmap bitmap() const { return bitmap_; }
  gdi::Colour at(std::int32_t x, std::int32_t y) const;
  void fill(gdi::Colour colour);
  // True when every pixel of the rectangle is `colour`.
  bool all(const gdi::Rect& rect, gdi::Colour colour) const;
  // Blackens the surface, as a new frame starts.
  void clear() { fill(0); }

private:
  gdi::Bitmap bitmap_;
  gdi::Dc dc_;
  gdi::Object previous_;
};

using PixelFn = std::function<gdi::Colour(std::int32_t x, std::int32_t y)>;

// A picture as the picture builder makes them: a bottom-up 24-bit section with
// its width widened to a multiple of 4 and its own width recorded.
gdi::Bitmap makePicture(std::int32_t width, std::int32_t height, const PixelFn& pixel);

// A colour that tells the column and the row it was drawn from (never black).
gdi::Colour positionColour(std::int32_t x, std::int32_t y);
// The column and row that positionColour encoded.
gdi::Point positionOf(gdi::Colour colour);

} // namespace effects_test
