#include <cmath>

#include <gtest/gtest.h>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/picture.h"

namespace artgen {
namespace {

// Every picture, drawn whole: a NaN or an infinity anywhere would turn into a
// black smear once blurred, and sizes must match the catalogue.
TEST(ArtgenPictures, EveryPictureIsFiniteAtItsSize) {
  for (const CatalogueEntry& e : catalogue()) {
    const Raster c = drawPicture(e);
    ASSERT_EQ(c.width(), e.width) << e.id;
    ASSERT_EQ(c.height(), e.height) << e.id;
    int bad = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const Rgb& p = c.at(x, y);
        if (!std::isfinite(p.r) || !std::isfinite(p.g) || !std::isfinite(p.b)) ++bad;
      }
    EXPECT_EQ(bad, 0) << "picture " << e.id;
  }
}

} // namespace
} // namespace artgen
