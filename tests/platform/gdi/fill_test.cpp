// Rectangle fills.
#include "tests/platform/gdi/gdi_fixture.h"

#include <limits>

namespace gdi::testing {
namespace {

using FillTest = GdiTest;

TEST_F(FillTest, FillsTheClippedRectangleWithTheBrushColour) {
  const struct {
    const char* what;
    Rect rect;
  } cases[] = {
      {"inside", {1, 1, 3, 2}},
      {"over the top-left edges", {-5, -5, 2, 2}},
      {"over the far edges", {3, 2, 100, 100}},
      {"everything", {-1000, -1000, 1000, 1000}},
      {"empty", {2, 2, 2, 4}},
      {"inverted", {3, 3, 1, 1}},
      {"extreme",
       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}},
  };
  // No pattern pixel can pass for a filled one: in five columns the pattern's red goes no higher
  // than 4 * 7 + 1 = 29.
  const Colour colour = rgb(200, 100, 50);
  const Brush brush = createSolidBrush(colour);
  for (const Format f : {Format::compatible, Format::bgr24TopDown, Format::bgr24BottomUp}) {
    for (const auto& c : cases) {
      Canvas canvas(f, 5, 3);
      // The canvas starts from a pattern and not from black, so a write outside the rectangle is
      // seen as well as a missing one inside.
      paintPattern(canvas.bitmap());
      ASSERT_TRUE(fillRect(canvas.dc(), c.rect, brush)) << c.what;
      const Snapshot s = canvas.pixels();
      for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
          // Right and bottom are exclusive: {1, 1, 3, 2} covers just (1, 1) and (2, 1). For the
          // empty and inverted rectangles no pixel satisfies this, so the fill must succeed and
          // change nothing.
          const bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
          EXPECT_EQ(s.at(x, y), inside ? colour : pattern(x, y))
              << nameOf(f) << " " << c.what << " " << x << "," << y;
        }
      }
    }
  }
  EXPECT_TRUE(deleteObject(brush));
}

TEST_F(FillTest, StockBrushesAndTheTopByteOfAColour) {
  Canvas canvas(Format::compatible, 2, 1);
  ASSERT_TRUE(fillRect(canvas.dc(), Rect{0, 0, 1, 1}, getStockObject(kWhiteBrush).as<Brush>()));
  EXPECT_EQ(canvas.pixels().at(0, 0), 0xFFFFFFu);
  const device::PixelView v = viewOf(canvas.bitmap());
  // White sets the three colour bytes to 255, so a fill that wrote a whole word of ones would be
  // caught here.
  EXPECT_EQ(v.bits[3], 0) << "the fourth byte of a 32-bit pixel stays zero";
  ASSERT_TRUE(fillRect(canvas.dc(), Rect{0, 0, 1, 1}, getStockObject(kBlackBrush).as<Brush>()));
  EXPECT_EQ(canvas.pixels().at(0, 0), 0u);
  // The top byte, 0xAB, is no part of the colour: the pixel reads back as 0x010203.
  const Brush brush = createSolidBrush(0xAB010203u);
  ASSERT_TRUE(fillRect(canvas.dc(), Rect{1, 0, 2, 1}, brush));
  EXPECT_EQ(canvas.pixels().at(1, 0), 0x010203u);
  // An empty brush or an empty context makes the fill fail.
  EXPECT_FALSE(fillRect(canvas.dc(), Rect{0, 0, 1, 1}, Brush{}));
  EXPECT_FALSE(fillRect(Dc{}, Rect{0, 0, 1, 1}, brush));
  EXPECT_TRUE(deleteObject(brush));
}

} // namespace
} // namespace gdi::testing
