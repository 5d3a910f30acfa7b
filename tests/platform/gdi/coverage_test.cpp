// Painting a colour through a coverage mask.
#include "tests/platform/gdi/gdi_fixture.h"

#include <limits>

namespace gdi::testing {
namespace {

using CoverageTest = GdiTest;

// Red is held against a hand-worked result, green and blue against the formula below. Green is
// half of red's value and blue its complement, so 200 over 50 becomes 100 over 25 and 55 over 205,
// and mixed-up channels show.
TEST_F(CoverageTest, BlendsEachChannelWithRounding) {
  const struct {
    std::uint8_t colour, pixel, alpha, want;
  } cases[] = {
      {200, 50, 0, 50}, {200, 50, 255, 200}, {255, 0, 128, 128},  {0, 255, 128, 127},
      {255, 0, 1, 1},   {0, 255, 254, 1},    {100, 100, 77, 100}, {10, 250, 64, 190},
  };
  for (const auto& c : cases) {
    Canvas canvas(Format::bgr24TopDown, 1, 1);
    const Brush b = createSolidBrush(rgb(c.pixel, c.pixel / 2, 255 - c.pixel));
    fillRect(canvas.dc(), Rect{0, 0, 1, 1}, b);
    // The brush goes before the assertion below, which could return early and leave it behind for
    // the fixture to report.
    deleteObject(b);
    const std::uint8_t mask[] = {c.alpha};
    ASSERT_TRUE(blendCoverage(canvas.dc(), 0, 0, mask, 1, 1, 1, rgb(c.colour, c.colour / 2, 255 - c.colour)));
    // Adding 127, half of 255, makes the integer division round to nearest: 10 over 250 at 64
    // gives (640 + 47750 + 127) / 255 = 190.
    const auto expect = [&](std::uint32_t colour, std::uint32_t pixel) {
      return static_cast<std::uint8_t>((colour * c.alpha + pixel * (255u - c.alpha) + 127) / 255);
    };
    const Colour got = canvas.pixels().at(0, 0);
    EXPECT_EQ(redOf(got), c.want) << int{c.colour} << " over " << int{c.pixel} << " at " << int{c.alpha};
    EXPECT_EQ(greenOf(got), expect(c.colour / 2, c.pixel / 2));
    EXPECT_EQ(blueOf(got), expect(255 - c.colour, 255 - c.pixel));
  }
}

TEST_F(CoverageTest, MaskIsClippedAndReadWithItsStride) {
  // A 3x2 mask in rows of 5 bytes; the last two bytes of each row are not part of it.
  const std::uint8_t mask[] = {255, 0, 255, 9, 9, 0, 255, 0, 9, 9};
  const Colour blue = rgb(0, 0, 255);
  for (const Format f : {Format::compatible, Format::bgr24TopDown, Format::bgr24BottomUp}) {
    // In turn the mask lies wholly inside, loses its left column, loses its top row and right
    // column, and misses the canvas altogether, which still counts as success.
    for (const Point at : {Point{1, 1}, Point{-1, 0}, Point{2, -1}, Point{-3, 0}}) {
      Canvas canvas(f, 4, 3);
      ASSERT_TRUE(blendCoverage(canvas.dc(), at.x, at.y, mask, 3, 2, 5, blue));
      const Snapshot s = canvas.pixels();
      for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 4; ++x) {
          const std::int32_t mx = x - at.x, my = y - at.y;
          const bool inMask = mx >= 0 && my >= 0 && mx < 3 && my < 2;
          // The range test must come first, as it guards the index. With the mask at 2,-1, canvas
          // pixel (3, 0) is mask (1, 1), byte 6, which is 255.
          const bool full = inMask && mask[my * 5 + mx] == 255;
          EXPECT_EQ(s.at(x, y), full ? blue : 0u)
              << nameOf(f) << " at " << at.x << "," << at.y << ": " << x << "," << y;
        }
    }
  }
}

TEST_F(CoverageTest, RefusesAMissingMaskOrAShortStride) {
  Canvas canvas(Format::compatible, 2, 2);
  const std::uint8_t mask[4] = {255, 255, 255, 255};
  EXPECT_FALSE(blendCoverage(canvas.dc(), 0, 0, nullptr, 2, 2, 2, 0xFFFFFF));
  EXPECT_FALSE(blendCoverage(canvas.dc(), 0, 0, mask, 2, 2, 1, 0xFFFFFF));
  EXPECT_FALSE(blendCoverage(Dc{}, 0, 0, mask, 2, 2, 2, 0xFFFFFF));
  // An empty mask has no bytes to read, so a stride of 0 is long enough for its width of 0.
  EXPECT_TRUE(blendCoverage(canvas.dc(), 0, 0, mask, 0, 2, 0, 0xFFFFFF));
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Negating this position does not fit in 32 bits; the mask is simply off the canvas.
  EXPECT_TRUE(blendCoverage(canvas.dc(), kMin, kMin, mask, 2, 2, 2, 0xFFFFFF));
  EXPECT_EQ(canvas.pixels().pixels, std::vector<Colour>(4, 0u));
}

} // namespace
} // namespace gdi::testing
