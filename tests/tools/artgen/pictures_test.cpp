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

// The mean level of the pixels of a w-wide picture whose (x, y) passes keep.
template <class Keep>
double meanLevelWhere(const std::vector<std::uint8_t>& rgb, int w, Keep keep) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    const int pixel = static_cast<int>(i / 3);
    if (!keep(pixel % w, pixel / w)) continue;
    sum += rgb[i];
    ++n;
  }
  return n == 0 ? 0.0 : sum / static_cast<double>(n);
}

TEST(ArtgenPictures, TitleSequenceOpensOnAFlashAndEndsOnAFade) {
  // A burst of light: white in the middle, dark well inside every edge.
  const CatalogueEntry& first = entry(183);
  const std::vector<std::uint8_t> flash = drawPicture(first).toRgb8();
  const int w = first.width, h = first.height;
  EXPECT_GT(
      meanLevelWhere(flash, w, [&](int x, int y) { return std::abs(x - w / 2) < 12 && std::abs(y - h / 2) < 8; }),
      250.0);
  EXPECT_LT(meanLevelWhere(flash, w, [&](int x, int y) { return x < 8 || x >= w - 8 || y < 6 || y >= h - 6; }),
            24.0);
  // The closing card shows at full strength a few pictures before the end, and
  // the run's last picture has dimmed it almost to black.
  const double card = meanLevel(drawPicture(entry(222)).toRgb8());
  const double last = meanLevel(drawPicture(entry(226)).toRgb8());
  EXPECT_GT(card, 6.0 * last);
  EXPECT_LT(last, 3.0);
  EXPECT_LT(meanLevel(drawPicture(entry(286)).toRgb8()), 4.0);
  EXPECT_GT(meanLevel(drawPicture(entry(282)).toRgb8()), 240.0) << "the glow fills the screen";
}

// The harbour's zoom ends on the window (180, 34) to (300, 137): the lamp of the
// lighthouse, the brightest light above the water, sits in its middle third.
TEST(ArtgenPictures, TheHarbourZoomClosesInOnTheLighthouseLamp) {
  const CatalogueEntry& harbour = entry(270);
  const std::vector<std::uint8_t> rgb = drawPicture(harbour).toRgb8();
  const int w = harbour.width;
  const int waterLine = harbour.height * 2 / 3;
  // The brightest 5 by 5 block, so that a single star cannot win.
  int bestX = 0, bestY = 0;
  double best = -1.0;
  for (int y = 2; y < waterLine - 2; ++y)
    for (int x = 2; x < w - 2; ++x) {
      double level = 0.0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          for (int k = 0; k < 3; ++k) level += rgb[(static_cast<std::size_t>(y + dy) * w + (x + dx)) * 3 + k];
      if (level > best) best = level, bestX = x, bestY = y;
    }
  EXPECT_GE(bestX, 180 + 40);
  EXPECT_LT(bestX, 180 + 80);
  EXPECT_GE(bestY, 34 + 103 / 3);
  EXPECT_LT(bestY, 34 + 2 * 103 / 3);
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

// How far the band of rows [top, bottom) of b has slid left from a, to the
// nearest pixel: the shift, up to `most`, that leaves the least difference.
int slideLeft(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int top, int bottom,
              int most) {
  int best = 0;
  double least = -1.0;
  for (int shift = 0; shift <= most; ++shift) {
    double sum = 0.0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x + shift < w; ++x)
        for (int c = 0; c < 3; ++c)
          sum += std::abs(a[static_cast<std::size_t>((y * w + x + shift) * 3 + c)] -
                          b[static_cast<std::size_t>((y * w + x) * 3 + c)]);
    sum /= static_cast<double>(w - shift);
    if (least < 0.0 || sum < least) {
      least = sum;
      best = shift;
    }
  }
  return best;
}

// The chase's nearest layer, the viaduct under the car, slides by a few
// pixels a drawing: motion the eye follows, not a strobe.
TEST(ArtgenPictures, TheChasesNearLayerMovesAtMostEightPixelsADrawing) {
  const CatalogueEntry& first = entry(290);
  const int w = first.width, h = first.height;
  for (const int id : {290, 295, 300}) {
    const std::vector<std::uint8_t> a = drawPicture(entry(id)).toRgb8();
    const std::vector<std::uint8_t> b = drawPicture(entry(id + 1)).toRgb8();
    const int moved = slideLeft(a, b, w, h * 78 / 100, h, 40);
    EXPECT_GE(moved, 1) << id;
    EXPECT_LE(moved, 8) << id;
  }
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

} // namespace
} // namespace artgen
