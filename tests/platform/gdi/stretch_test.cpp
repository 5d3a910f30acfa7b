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
    Canvas viaBlit(Format::xrgb32, 6, 5);
    Canvas viaStretch(Format::xrgb32, 6, 5);
    paintPattern(src.bitmap());
    paintPattern(viaBlit.bitmap(), 3);
    paintPattern(viaStretch.bitmap(), 3);
    ASSERT_TRUE(bitBlt(viaBlit.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, kSrcCopy));
    ASSERT_TRUE(stretchBlt(viaStretch.dc(), c.x, c.y, c.width, c.height, src.dc(), c.sx, c.sy, c.width,
                           c.height, kSrcCopy));
    EXPECT_EQ(viaStretch.pixels().pixels, viaBlit.pixels().pixels) << c.x << "," << c.y;
  }
}

TEST_F(StretchTest, DoublingRepeatsEachPixelTwiceEachWay) {
  for (const Format f : {Format::xrgb32, Format::bgr24TopDown, Format::bgr24BottomUp}) {
    Canvas src(f, 3, 2);
    Canvas dst(Format::bgr24BottomUp, 6, 4);
    paintPattern(src.bitmap());
    ASSERT_TRUE(stretchBlt(dst.dc(), 0, 0, 6, 4, src.dc(), 0, 0, 3, 2, kSrcCopy));
    const Snapshot s = dst.pixels();
    for (std::int32_t y = 0; y < 4; ++y)
      for (std::int32_t x = 0; x < 6; ++x) EXPECT_EQ(s.at(x, y), pattern(x / 2, y / 2)) << nameOf(f) << " " << x << "," << y;
  }
}

TEST_F(StretchTest, HalvingSamplesThePixelUnderEachCentre) {
  Canvas src(Format::xrgb32, 4, 4);
  Canvas dst(Format::xrgb32, 2, 2);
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
  Canvas whole(Format::xrgb32, 40, 40);
  ASSERT_TRUE(stretchBlt(whole.dc(), 0, 0, 17, 13, src.dc(), 1, 1, 5, 4, kSrcCopy));
  const Snapshot w = whole.pixels();
  for (const Point at : {Point{-6, -4}, Point{3, 2}, Point{-16, 0}}) {
    Canvas part(Format::xrgb32, 8, 8);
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
  Canvas src(Format::xrgb32, 2, 2);
  Canvas dst(Format::xrgb32, 8, 8);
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

TEST_F(StretchTest, NegativeSizesAreRefusedAndZeroSizesDrawNothing) {
  Canvas src(Format::xrgb32, 2, 2);
  Canvas dst(Format::xrgb32, 2, 2);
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
