#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/picture.h"
#include "tools/artgen/render.h"

namespace artgen {
namespace {

const CatalogueEntry& entry(int id) {
  for (const CatalogueEntry& e : catalogue())
    if (e.id == id) return e;
  throw std::out_of_range("no such picture");
}

double meanLevel(const std::vector<std::uint8_t>& rgb) {
  double sum = 0.0;
  for (const std::uint8_t v : rgb) sum += v;
  return sum / static_cast<double>(rgb.size());
}

double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST(ArtgenPictures, TitleSequenceOpensOnWhiteAndTheBurstEndsDark) {
  const std::vector<std::uint8_t> white = drawPicture(entry(183)).toRgb8();
  EXPECT_EQ(meanLevel(white), 255.0);
  EXPECT_LT(meanLevel(drawPicture(entry(286)).toRgb8()), 4.0);
  EXPECT_GT(meanLevel(drawPicture(entry(282)).toRgb8()), 240.0) << "the glow fills the screen";
}

TEST(ArtgenPictures, ClipsMoveFromFrameToFrameAndTheIdentHardly) {
  for (const int first : {287, 306, 340}) {
    const std::vector<std::uint8_t> a = drawPicture(entry(first + 3)).toRgb8();
    const std::vector<std::uint8_t> b = drawPicture(entry(first + 4)).toRgb8();
    EXPECT_GT(meanDifference(a, b), 2.0) << first;
  }
  const std::vector<std::uint8_t> a = drawPicture(entry(175)).toRgb8();
  const std::vector<std::uint8_t> b = drawPicture(entry(176)).toRgb8();
  const double shimmer = meanDifference(a, b);
  EXPECT_GT(shimmer, 0.0);
  EXPECT_LT(shimmer, 4.0);
}

TEST(ArtgenPictures, SameBytesWhateverTheThreads) {
  // Lettering (one shared font face), shards, particles and a panorama.
  std::vector<CatalogueEntry> some;
  for (const int id : {172, 195, 212, 270, 345, 360}) some.push_back(entry(id));
  const std::vector<EncodedPicture> alone = renderPictures(some, 1);
  const std::vector<EncodedPicture> together = renderPictures(some, 4);
  ASSERT_EQ(alone.size(), some.size());
  ASSERT_EQ(together.size(), some.size());
  for (std::size_t i = 0; i < some.size(); ++i) {
    EXPECT_EQ(alone[i].bytes, together[i].bytes) << some[i].id;
    EXPECT_LE(static_cast<int>(alone[i].bytes.size()), some[i].targetBytes) << some[i].id;
  }
}

}  // namespace
}  // namespace artgen
