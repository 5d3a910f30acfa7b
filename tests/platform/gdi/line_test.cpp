// Polylines and the pixels a line covers.
#include "platform/gdi/line.h"
#include "tests/platform/gdi/gdi_fixture.h"

#include <limits>
#include <set>
#include <utility>

namespace gdi::testing {
namespace {

using Pixels = std::set<std::pair<std::int32_t, std::int32_t>>;

// Collects what the walk plots inside the clip. A set would silently swallow a repeated pixel, so
// the insertion result is checked. The order of plotting is not kept. Coordinates are 64 bits wide
// because one caller passes an end just past the 32-bit range.
Pixels linePixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Rect& clip) {
  Pixels out;
  detail::forEachLinePixel(x0, y0, x1, y1, clip, [&](std::int32_t x, std::int32_t y) {
    EXPECT_TRUE(out.emplace(x, y).second) << "plotted twice: " << x << "," << y;
  });
  return out;
}

// A line has as many pixels as its longer axis has steps, which leaves out the end and gives none
// for a single point. The other coordinate is rounded to nearest: in the shallow case y is 0.5 at
// x = 1 and goes to 1, and 1.5 at x = 3 goes to 2.
TEST(LinePixels, CoverEachStepOfTheLongerAxisAndNotTheEndPoint) {
  const Rect all{-100, -100, 100, 100};
  const struct {
    const char* what;
    Point a, b;
    Pixels want;
  } cases[] = {
      {"horizontal", {0, 2}, {5, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"leftwards", {5, 2}, {0, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
      {"vertical upwards", {1, 3}, {1, 0}, {{1, 3}, {1, 2}, {1, 1}}},
      {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {"anti-diagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
      {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"steep", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
      {"a point", {2, 2}, {2, 2}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(linePixels(c.a.x, c.a.y, c.b.x, c.b.y, all), c.want) << c.what;
}

// Skipping ahead to the clip must land on the same pixels as walking the whole line.
TEST(LinePixels, ClippedLineIsTheWholeLineCutToTheClip) {
  // All end points lie between -16 and 26, so this clip cuts nothing and yields the whole line.
  const Rect big{-1000, -1000, 1000, 1000};
  const Rect small{3, 2, 9, 7};
  for (std::int32_t i = 0; i < 400; ++i) {
    // Multiplying and taking remainders spreads the end points in a repeatable way: i = 1 gives
    // the line from (22, 4) to (12, 15).
    const std::int64_t x0 = (i * 37) % 41 - 15, y0 = (i * 53) % 37 - 12;
    const std::int64_t x1 = (i * 71) % 43 - 16, y1 = (i * 29) % 39 - 14;
    Pixels want;
    for (const auto& p : linePixels(x0, y0, x1, y1, big)) {
      if (p.first >= small.left && p.first < small.right && p.second >= small.top && p.second < small.bottom) {
        want.insert(p);
      }
    }
    ASSERT_EQ(linePixels(x0, y0, x1, y1, small), want) << x0 << "," << y0 << " to " << x1 << "," << y1;
  }
}

// These lines are about four thousand million steps long, so walking them from the start would
// stall the test; the walk has to jump to the clip.
TEST(LinePixels, HugeLinesCostOnlyTheirClippedPart) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  const Rect clip{0, 0, 4, 4};
  EXPECT_EQ(linePixels(kMin, 1, kMax, 1, clip), (Pixels{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  // The end is one past the 32-bit maximum. Both axes then span exactly 2 to the power 32, and the
  // line passes through (0, 0).
  EXPECT_EQ(linePixels(kMin, kMin, kMax + 1, kMax + 1, clip), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  // Nearly diagonal from far away: whatever it covers lies in the clip.
  for (const auto& p : linePixels(kMin + 7, kMin, kMax, kMax - 3, clip)) {
    EXPECT_TRUE(p.first >= 0 && p.first < 4 && p.second >= 0 && p.second < 4);
  }
}

using PolylineTest = GdiTest;

TEST_F(PolylineTest, DrawsEachSegmentWithThePenAndLeavesTheLastPoint) {
  Canvas canvas(Format::bgr24BottomUp, 6, 6);
  const Colour red = rgb(255, 0, 0);
  const Pen pen = createPen(kPsSolid, 1, red);
  const Object previous = selectObject(canvas.dc(), pen);
  const Point points[] = {{0, 0}, {3, 0}, {3, 3}};
  ASSERT_TRUE(polyline(canvas.dc(), points, 3));
  // The corner (3, 0) is the excluded end of the first segment but the start of the second, so it
  // is drawn once. The last point, (3, 3), starts nothing and stays black.
  const Pixels want{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}};
  const Snapshot s = canvas.pixels();
  for (std::int32_t y = 0; y < 6; ++y)
    for (std::int32_t x = 0; x < 6; ++x) EXPECT_EQ(s.at(x, y), want.contains({x, y}) ? red : 0u) << x << "," << y;
  // The pen must leave the context before it is deleted.
  selectObject(canvas.dc(), previous);
  EXPECT_TRUE(deleteObject(pen));
}

TEST_F(PolylineTest, TheAboutPagesRuleAcrossTheWholeWidth) {
  Canvas page(Format::compatible, 240, 30);
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  fillRect(page.dc(), Rect{0, 0, 240, 320}, white);
  // The rule ends at x = 240, one past the last column, because the end point is not drawn; ending
  // at 239 would leave column 239 white.
  const Point rule[] = {{0, 26}, {240, 26}};
  ASSERT_TRUE(polyline(page.dc(), rule, 2)); // the stock black pen
  const Snapshot s = page.pixels();
  for (std::int32_t x = 0; x < 240; ++x) {
    ASSERT_EQ(s.at(x, 26), 0u) << x;
    ASSERT_EQ(s.at(x, 25), 0xFFFFFFu) << x;
    ASSERT_EQ(s.at(x, 27), 0xFFFFFFu) << x;
  }
}

TEST_F(PolylineTest, ClippedToAViewAndShiftedByItsOrigin) {
  device::initScreen(8, 8);
  // The clip is given in screen coordinates, not relative to the origin. The diagonal below moves
  // to (-8, -8)-(12, 12) on the screen, and only 2 to 5 of it survives.
  const Dc view = device::createViewDc(Point{2, 2}, Rect{2, 2, 6, 6});
  const Pen pen = createPen(kPsSolid, 3, rgb(0, 255, 0)); // drawn 1 pixel wide all the same
  const Object previous = selectObject(view, pen);
  const Point diagonal[] = {{-10, -10}, {10, 10}};
  ASSERT_TRUE(polyline(view, diagonal, 2));
  const device::Pixels32 screen = device::screen();
  for (std::int32_t y = 0; y < 8; ++y)
    for (std::int32_t x = 0; x < 8; ++x) {
      const bool on = x == y && x >= 2 && x < 6;
      EXPECT_EQ(screen.pixels[y * 8 + x], on ? 0x00FF00u : 0u) << x << "," << y;
    }
  selectObject(view, previous);
  EXPECT_TRUE(deleteObject(pen));
  EXPECT_TRUE(releaseDc(view));
}

TEST_F(PolylineTest, OnlySolidPensDrawAndShortListsAreRefused) {
  Canvas canvas(Format::compatible, 4, 4);
  const Point points[] = {{0, 0}, {3, 0}};
  // A single point makes no segment, so the call fails instead of drawing nothing.
  EXPECT_FALSE(polyline(canvas.dc(), points, 1));
  EXPECT_FALSE(polyline(canvas.dc(), nullptr, 2));
  EXPECT_FALSE(polyline(Dc{}, points, 2));
  const Pen dashed = createPen(1, 1, rgb(255, 255, 255));
  const Object previous = selectObject(canvas.dc(), dashed);
  // A pen of another style is accepted and the call succeeds, but nothing is drawn. The pen is
  // white, so any pixel it touched would show on the black canvas.
  EXPECT_TRUE(polyline(canvas.dc(), points, 2));
  EXPECT_EQ(canvas.pixels().pixels, std::vector<Colour>(16, 0u));
  selectObject(canvas.dc(), previous);
  EXPECT_TRUE(deleteObject(dashed));
}

} // namespace
} // namespace gdi::testing
