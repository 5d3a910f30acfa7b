// The stretching copy.
#include "tests/platform/gdi/gdi_fixture.h"

#include <limits>

namespace gdi::testing {
namespace {

using StretchTest = GdiTest;

struct Copy {
  std::int32_t x, y, width, height, sx, sy;
};

TEST_F(StretchTest, EqualSizesGiveExactlyThePlainCopy) {
  const Copy cases[] = {{0, 0, 5, 4, 0, 0}, {-2, 1, 6, 6, 1, -1}, {3, 3, 9, 9, 2, 2}, {1, 1, 0, 0, 0, 0}};
  for (const Copy& c : cases) {
    Canvas src(Format::bgr24BottomUp, 5, 4);
    Canvas viaBlit(Format::compatible, 6, 5);
    Canvas viaStretch(Format::compatible, 6, 5);
    paintPattern(src.bitmap());
    paintPattern(viaBlit.bitmap(), 3);
    paintPattern(viaStretch.bitmap(), 3);
    ASSERT_TRUE(bitBlt(viaBlit.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, kSrcCopy));
    ASSERT_TRUE(stretchBlt(viaStretch.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, c.width, c.height,
                           kSrcCopy));
    EXPECT_EQ(viaStretch.pixels().pixels, viaBlit.pixels().pixels) << c.x << "," << c.y;
  }
}

TEST_F(StretchTest, DoublingRepeatsEachPixelTwiceEachWay) {
  for (const Format f : {Format::compatible, Format::bgr24TopDown, Format::bgr24BottomUp}) {
    Canvas src(f, 3, 2);
    Canvas dst(Format::bgr24BottomUp, 6, 4);
    paintPattern(src.bitmap());
    ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 3, 2, kSrcCopy));
    const Snapshot s = dst.pixels();
    for (std::int32_t y = 0; y < 4; ++y)
      for (std::int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(s.at(x, y), pattern(x / 2, y / 2)) << nameOf(f) << " " << x << "," << y;
  }
}

TEST_F(StretchTest, HalvingSamplesThePixelUnderEachCentre) {
  Canvas src(Format::compatible, 4, 4);
  Canvas dst(Format::compatible, 2, 2);
  paintPattern(src.bitmap());
  ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 4, 4, kSrcCopy));
  const Snapshot s = dst.pixels();
  EXPECT_EQ(s.at(0, 0), pattern(1, 1));
  EXPECT_EQ(s.at(1, 0), pattern(3, 1));
  EXPECT_EQ(s.at(0, 1), pattern(1, 3));
  EXPECT_EQ(s.at(1, 1), pattern(3, 3));
}

// Clipping must not move the sampling: a stretch clipped by the destination
// shows exactly the part of the unclipped stretch that falls inside it.
TEST_F(StretchTest, ClippingInTheDestinationKeepsEveryPixelsSample) {
  Canvas src(Format::bgr24TopDown, 7, 5);
  paintPattern(src.bitmap());
  Canvas whole(Format::compatible, 40, 40);
  ASSERT_TRUE(stretchBlt(whole.dc(), 0, 0, 17, 13, src.dc(), 1, 1, 5, 4, kSrcCopy));
  const Snapshot w = whole.pixels();
  for (const Point at : {Point{-6, -4}, Point{3, 2}, Point{-16, 0}}) {
    Canvas part(Format::compatible, 8, 8);
    ASSERT_TRUE(stretchBlt(part.dc(), at.x, at.y, 17, 13, src.dc(), 1, 1, 5, 4, kSrcCopy));
    const Snapshot p = part.pixels();
    for (std::int32_t y = 0; y < 8; ++y)
      for (std::int32_t x = 0; x < 8; ++x) {
        const std::int32_t wx = x - at.x, wy = y - at.y;
        const bool covered = wx >= 0 && wy >= 0 && wx < 17 && wy < 13;
        EXPECT_EQ(p.at(x, y), covered ? w.at(wx, wy) : 0u) << at.x << "," << at.y << ": " << x << "," << y;
      }
  }
}

TEST_F(StretchTest, DestinationPixelsWhoseSampleLiesOutsideTheSourceAreLeftAlone) {
  Canvas src(Format::compatible, 2, 2);
  Canvas dst(Format::compatible, 8, 8);
  paintPattern(src.bitmap());
  paintPattern(dst.bitmap(), 5);
  // Source rectangle (-1, -1, 4, 4) doubled: only source pixels (0..1, 0..1) exist,
  // which land on destination (2..5, 2..5).
  ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), -1, -1, 4, 4, kSrcCopy));
  const Snapshot s = dst.pixels();
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x) {
      const bool fromSource = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(s.at(x, y), fromSource ? pattern(x / 2 - 1, y / 2 - 1) : pattern(x, y, 5)) << x << "," << y;
    }
}

// A source of grey levels, one per column (or row), left to right.
void paintGreys(Bitmap b, const std::vector<std::uint8_t>& levels, bool alongRows = false) {
  const device::PixelView v = viewOf(b);
  for (std::int32_t y = 0; y < v.height; ++y)
    for (std::int32_t x = 0; x < v.width; ++x) {
      const std::uint8_t g = levels[static_cast<std::size_t>(alongRows ? y : x)];
      put(v, x, y, rgb(g, g, g));
    }
}

struct Size {
  std::int32_t width, height;
};

struct Resample {
  const char* what;
  std::vector<std::uint8_t> source;
  std::vector<std::uint8_t> expected;
};

// Whichever axis it is and whatever the format, a factor that is not whole
// blends neighbours: linearly between the two nearest centres when it
// magnifies (the ends hold their edge pixel), by covered area when it shrinks.
TEST_F(StretchTest, FactorsThatAreNotWholeBlendNeighbours) {
  const Resample cases[] = {
      {"2 to 3", {0, 255}, {0, 128, 255}},
      {"2 to 5", {0, 200}, {0, 20, 100, 180, 200}},
      {"3 to 2", {0, 90, 180}, {30, 150}},
      {"5 to 3", {0, 30, 60, 90, 120}, {12, 60, 108}},
  };
  for (const Resample& c : cases)
    for (const Format f : {Format::compatible, Format::bgr24BottomUp})
      for (const bool alongRows : {false, true}) {
        const auto n = static_cast<std::int32_t>(c.source.size());
        const auto m = static_cast<std::int32_t>(c.expected.size());
        Canvas src(f, alongRows ? 2 : n, alongRows ? n : 2);
        Canvas dst(Format::bgr24TopDown, alongRows ? 2 : m, alongRows ? m : 2);
        paintGreys(src.bitmap(), c.source, alongRows);
        ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, alongRows ? 2 : m, alongRows ? m : 2, src.dc(), 0, 0,
                               alongRows ? 2 : n, alongRows ? n : 2, kSrcCopy));
        const Snapshot s = dst.pixels();
        for (std::int32_t i = 0; i < m; ++i) {
          const std::uint8_t g = c.expected[static_cast<std::size_t>(i)];
          for (std::int32_t k = 0; k < 2; ++k)
            EXPECT_EQ(alongRows ? s.at(k, i) : s.at(i, k), rgb(g, g, g))
                << c.what << " " << nameOf(f) << (alongRows ? " rows " : " columns ") << i;
        }
      }
}

// The weights of every pixel add up to one: a plain colour stays exactly that
// colour at any size, up or down, near the edges too.
TEST_F(StretchTest, APlainColourStaysExactAtEverySize) {
  const Colour colour = rgb(201, 77, 13);
  Canvas src(Format::compatible, 7, 5);
  const Brush brush = createSolidBrush(colour);
  ASSERT_TRUE(fillRect(src.dc(), Rect{0, 0, 7, 5}, brush));
  deleteObject(brush);
  for (const Size size : {Size{11, 8}, Size{4, 3}, Size{10, 2}, Size{3, 9}, Size{20, 13}}) {
    Canvas dst(Format::bgr24BottomUp, size.width, size.height);
    ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, size.width, size.height, src.dc(), 0, 0, 7, 5, kSrcCopy));
    EXPECT_EQ(dst.pixels().pixels, std::vector<Colour>(static_cast<std::size_t>(size.width * size.height), colour))
        << size.width << "x" << size.height;
  }
}

// The zoom's case: two thirds of the columns onto all of them. Where every source column
// differs from its neighbour, so does every destination column; none is a
// repeat of the one before as a nearest-neighbour stretch would give.
TEST_F(StretchTest, MagnifyingByAFractionRepeatsNoColumn) {
  for (const Size from : {Size{8, 3}, Size{40, 2}, Size{80, 2}}) {
    Canvas src(Format::compatible, from.width, from.height);
    std::vector<std::uint8_t> levels;
    for (std::int32_t i = 0; i < from.width; ++i)
      levels.push_back(static_cast<std::uint8_t>(i * (255 / (from.width - 1))));
    paintGreys(src.bitmap(), levels);
    const std::int32_t width = 240 * from.width / 160;
    Canvas dst(Format::compatible, width, 2);
    ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, width, 2, src.dc(), 0, 0, from.width, from.height, kSrcCopy));
    const Snapshot s = dst.pixels();
    for (std::int32_t x = 1; x < width; ++x) EXPECT_NE(s.at(x, 0), s.at(x - 1, 0)) << from.width << ": " << x;
  }
}

// A whole factor on one axis keeps that axis's pixels whole, whatever the other
// axis does.
TEST_F(StretchTest, AWholeFactorKeepsItsAxisExactBesideABlendedOne) {
  Canvas src(Format::compatible, 3, 2);
  paintPattern(src.bitmap());
  Canvas dst(Format::compatible, 6, 3);
  ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, 6, 3, src.dc(), 0, 0, 3, 2, kSrcCopy));
  const Snapshot s = dst.pixels();
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 6; x += 2) EXPECT_EQ(s.at(x, y), s.at(x + 1, y)) << x << "," << y;
  // Rows 0 and 2 lie on the source's rows; row 1 is their blend.
  for (std::int32_t x = 0; x < 6; ++x) {
    EXPECT_EQ(s.at(x, 0), pattern(x / 2, 0));
    EXPECT_EQ(s.at(x, 2), pattern(x / 2, 1));
    EXPECT_NE(s.at(x, 1), s.at(x, 0));
  }
}

// Resampling reads only the source rectangle inside the source bitmap, and
// writes the same pixels a nearest-neighbour stretch would.
TEST_F(StretchTest, BlendingNeverReachesPastTheSourceRectangleOrBitmap) {
  Canvas src(Format::compatible, 6, 1);
  paintGreys(src.bitmap(), {250, 10, 20, 30, 40, 250});
  // Columns 1..4 onto 6: the bright outer columns must not bleed in.
  Canvas inside(Format::compatible, 6, 1);
  ASSERT_TRUE(stretchBlt(inside.dc(), 0, 0, 6, 1, src.dc(), 1, 0, 4, 1, kSrcCopy));
  const Snapshot a = inside.pixels();
  EXPECT_EQ(a.at(0, 0), rgb(10, 10, 10));
  EXPECT_EQ(a.at(5, 0), rgb(40, 40, 40));
  // A rectangle hanging off the bitmap's right: only what the bitmap holds is
  // drawn, the rest is left alone.
  Canvas off(Format::compatible, 6, 1);
  paintPattern(off.bitmap(), 9);
  ASSERT_TRUE(stretchBlt(off.dc(), 0, 0, 6, 1, src.dc(), 4, 0, 4, 1, kSrcCopy));
  const Snapshot b = off.pixels();
  EXPECT_EQ(b.at(0, 0), rgb(40, 40, 40));
  for (std::int32_t x = 0; x < 3; ++x) EXPECT_NE(b.at(x, 0), pattern(x, 0, 9)) << x;
  for (std::int32_t x = 3; x < 6; ++x) EXPECT_EQ(b.at(x, 0), pattern(x, 0, 9)) << x;
}

// Stretching a bitmap onto itself reads the source as it was before the copy.
TEST_F(StretchTest, OntoItselfReadsTheSourceAsItWas) {
  Canvas self(Format::bgr24TopDown, 9, 7);
  Canvas copy(Format::bgr24TopDown, 9, 7);
  paintPattern(self.bitmap());
  paintPattern(copy.bitmap());
  Canvas expected(Format::bgr24TopDown, 9, 7);
  paintPattern(expected.bitmap());
  ASSERT_TRUE(stretchBlt(expected.dc(), 1, 1, 8, 6, copy.dc(), 0, 0, 5, 4, kSrcCopy));
  ASSERT_TRUE(stretchBlt(self.dc(), 1, 1, 8, 6, self.dc(), 0, 0, 5, 4, kSrcCopy));
  EXPECT_EQ(self.pixels().pixels, expected.pixels().pixels);
}

TEST_F(StretchTest, NegativeSizesAreRefusedAndZeroSizesDrawNothing) {
  Canvas src(Format::compatible, 2, 2);
  Canvas dst(Format::compatible, 2, 2);
  paintPattern(src.bitmap());
  EXPECT_FALSE(stretchBlt(dst.dc(), 0, 0, -2, 2, src.dc(), 0, 0, 1, 1, kSrcCopy));
  EXPECT_FALSE(stretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 1, -1, kSrcCopy));
  EXPECT_FALSE(stretchBlt(dst.dc(), 0, 0, -2, -2, src.dc(), 0, 0, -2, -2, kSrcCopy));
  EXPECT_TRUE(stretchBlt(dst.dc(), 0, 0, 0, 2, src.dc(), 0, 0, 1, 1, kSrcCopy));
  EXPECT_TRUE(stretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 0, 1, kSrcCopy));
  EXPECT_FALSE(stretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 1, 1, 0x00EE0086));
  EXPECT_EQ(dst.pixels().pixels, std::vector<Colour>(4, 0u));
}

TEST_F(StretchTest, ExtremeGeometryStaysInsideTheBitmaps) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  Canvas src(Format::bgr24BottomUp, 3, 3);
  Canvas dst(Format::bgr24TopDown, 3, 3);
  paintPattern(src.bitmap());
  EXPECT_TRUE(stretchBlt(dst.dc(), kMin, kMin, kMax, kMax, src.dc(), kMin, kMin, kMax, 1, kSrcCopy));
  EXPECT_TRUE(stretchBlt(dst.dc(), -1, -1, kMax, kMax, src.dc(), 0, 0, 3, 3, kSrcCopy));
  EXPECT_TRUE(stretchBlt(dst.dc(), 0, 0, 3, 3, src.dc(), kMax, kMax, kMax, kMax, kSrcCopy));
}

} // namespace
} // namespace gdi::testing
