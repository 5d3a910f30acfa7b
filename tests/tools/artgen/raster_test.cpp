#include <gtest/gtest.h>

#include "tools/artgen/raster.h"
#include "tools/artgen/mask.h"

namespace artgen {
namespace {

TEST(ArtgenRaster, RectangleCoversPixelsByArea) {
  Mask m(8, 6);
  Path p;
  p.addRect(1.5f, 1.0f, 4.0f, 2.25f); // x 1.5..5.5, y 1..3.25
  fillPath(m, p);
  EXPECT_FLOAT_EQ(m.at(0, 1), 0.0f);
  EXPECT_NEAR(m.at(1, 1), 0.5f, 1e-6f); // half a pixel wide
  EXPECT_NEAR(m.at(3, 2), 1.0f, 1e-6f);
  EXPECT_NEAR(m.at(5, 2), 0.5f, 1e-6f);
  EXPECT_NEAR(m.at(3, 3), 0.25f, 1e-6f); // a quarter pixel high (two of eight sub-rows)
  EXPECT_FLOAT_EQ(m.at(3, 4), 0.0f);
  EXPECT_FLOAT_EQ(m.at(6, 2), 0.0f);
}

TEST(ArtgenRaster, ShapesOutsideTheMaskAreClipped) {
  Mask m(4, 4);
  Path p;
  p.addRect(-10.0f, -10.0f, 12.0f, 30.0f); // x -10..2, y -10..20
  fillPath(m, p);
  for (int y = 0; y < 4; ++y) {
    EXPECT_NEAR(m.at(1, y), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.at(2, y), 0.0f);
  }
}

TEST(ArtgenRaster, HolesAndUnions) {
  // A ring leaves its middle empty.
  Mask ring(21, 21);
  Path r;
  r.addRing(10.5f, 10.5f, 9.0f, 4.0f);
  fillPath(ring, r);
  EXPECT_FLOAT_EQ(ring.at(10, 10), 0.0f);
  EXPECT_NEAR(ring.at(10, 4), 1.0f, 1e-6f);

  // Two overlapping squares wound opposite ways: a single path cancels where
  // they overlap, the union of its pieces does not.
  Path two;
  two.addPolygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
  two.addPolygon({{3, 3}, {3, 9}, {9, 9}, {9, 3}});
  Mask together(10, 10);
  fillPath(together, two);
  Mask each(10, 10);
  fillEach(each, two);
  EXPECT_FLOAT_EQ(together.at(4, 4), 0.0f);
  EXPECT_NEAR(each.at(4, 4), 1.0f, 1e-6f);
  EXPECT_NEAR(each.at(1, 1), 1.0f, 1e-6f);
  EXPECT_NEAR(each.at(8, 8), 1.0f, 1e-6f);
}

TEST(ArtgenRaster, BlurSpreadsButKeepsTheMiddle) {
  Mask m(41, 41);
  Path p;
  p.addRect(10.0f, 10.0f, 21.0f, 21.0f);
  fillPath(m, p);
  blur(m, 2);
  EXPECT_NEAR(m.at(20, 20), 1.0f, 1e-5f);
  EXPECT_GT(m.at(8, 20), 0.0f);
  EXPECT_LT(m.at(10, 20), 1.0f);
  EXPECT_FLOAT_EQ(m.at(0, 0), 0.0f);
}

TEST(ArtgenCanvas, BytesRollOffIntoWhiteAndKeepBlack) {
  Raster c(4, 4, Rgb{1.2f, 0.0f, 0.5f});
  const std::vector<std::uint8_t> bytes = c.toRgb8();
  ASSERT_EQ(bytes.size(), 48U);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    EXPECT_EQ(bytes[i], 255);
    EXPECT_EQ(bytes[i + 1], 0);
    EXPECT_NEAR(bytes[i + 2], 128, 1);
  }
  // Values past the knee stay ordered (no clipping plateau before white).
  Raster ramp(3, 1);
  ramp.at(0, 0) = {0.9f, 0.9f, 0.9f};
  ramp.at(1, 0) = {1.0f, 1.0f, 1.0f};
  ramp.at(2, 0) = {1.1f, 1.1f, 1.1f};
  const std::vector<std::uint8_t> r = ramp.toRgb8();
  EXPECT_LT(r[0], r[3]);
  EXPECT_LT(r[3], r[6]);
}

} // namespace
} // namespace artgen
