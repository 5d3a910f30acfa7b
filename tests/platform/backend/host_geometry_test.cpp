#include "platform/backend/shared/host_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace backend {

// Readable names for the cases when a test fails.
void PrintTo(const Size& s, std::ostream* out) { *out << s.width << "x" << s.height; }
void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
}

namespace {

struct PlacementCase {
  Size host;
  Size device;
  std::int32_t scale;
  Rect where;
};
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << "host ";
  PrintTo(c.host, out);
  *out << ", device ";
  PrintTo(c.device, out);
}

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CentresAtTheLargestWholeScaleOrShrinksKeepingTheShape) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(wholeScale(c.host, c.device), c.scale);
  const Rect where = placement(c.host, c.device);
  EXPECT_EQ(where, c.where);
  if (c.host.width <= 0 || c.host.height <= 0) return;
  EXPECT_GE(where.x, 0);
  EXPECT_GE(where.y, 0);
  EXPECT_LE(where.x + where.width, c.host.width);
  EXPECT_LE(where.y + where.height, c.host.height);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PlacementTest,
                         testing::Values(
                             // Exactly the device: scale 1, no border.
                             PlacementCase{{240, 320}, {240, 320}, 1, {0, 0, 240, 320}},
                             // One pixel short of scale 2 in height: stays at 1, centred.
                             PlacementCase{{480, 639}, {240, 320}, 1, {120, 159, 240, 320}},
                             PlacementCase{{480, 640}, {240, 320}, 2, {0, 0, 480, 640}},
                             // Landscape desktops: the height decides, black bars left and right.
                             PlacementCase{{1920, 1080}, {240, 320}, 3, {600, 60, 720, 960}},
                             PlacementCase{{1024, 768}, {240, 320}, 2, {272, 64, 480, 640}},
                             PlacementCase{{800, 600}, {240, 320}, 1, {280, 140, 240, 320}},
                             PlacementCase{{3840, 2160}, {240, 320}, 6, {1200, 120, 1440, 1920}},
                             // A tall host: the width decides.
                             PlacementCase{{500, 2000}, {240, 320}, 2, {10, 680, 480, 640}},
                             // Odd leftovers round the offset down.
                             PlacementCase{{241, 321}, {240, 320}, 1, {0, 0, 240, 320}},
                             // Smaller than the device (a screensaver preview): shrunk, same shape.
                             PlacementCase{{300, 200}, {240, 320}, 0, {75, 0, 150, 200}},
                             PlacementCase{{120, 400}, {240, 320}, 0, {0, 120, 120, 160}},
                             PlacementCase{{239, 320}, {240, 320}, 0, {0, 1, 239, 318}},
                             PlacementCase{{1, 1}, {240, 320}, 0, {0, 0, 1, 1}},
                             // A larger device screen.
                             PlacementCase{{1920, 1080}, {480, 640}, 1, {720, 220, 480, 640}},
                             // Nothing to place.
                             PlacementCase{{0, 600}, {240, 320}, 0, {0, 0, 0, 0}},
                             PlacementCase{{800, 600}, {0, 320}, 0, {0, 0, 0, 0}},
                             PlacementCase{{-5, 600}, {240, 320}, 0, {0, 0, 0, 0}}));

struct PointCase {
  Point host;
  Rect where;
  Size device;
  std::optional<Point> expected;
};
void PrintTo(const PointCase& c, std::ostream* out) {
  *out << "host ";
  PrintTo(c.host, out);
  *out << " on ";
  PrintTo(c.where, out);
}

class HostToDeviceTest : public testing::TestWithParam<PointCase> {};

TEST_P(HostToDeviceTest, MapsThePixelUnderThePointAndNothingOnTheBorder) {
  const PointCase& c = GetParam();
  EXPECT_EQ(hostToDevice(c.host, c.where, c.device), c.expected);
}

constexpr Rect kDoubled{272, 64, 480, 640}; // 240x320 at 2 in 1024x768
constexpr Rect kShrunk{75, 0, 150, 200};    // 240x320 in 300x200
constexpr Size kDevice{240, 320};

INSTANTIATE_TEST_SUITE_P(Points, HostToDeviceTest,
                         testing::Values(PointCase{{272, 64}, kDoubled, kDevice, Point{0, 0}},
                                         PointCase{{273, 65}, kDoubled, kDevice, Point{0, 0}},
                                         PointCase{{274, 66}, kDoubled, kDevice, Point{1, 1}},
                                         PointCase{{751, 703}, kDoubled, kDevice, Point{239, 319}},
                                         PointCase{{512, 384}, kDoubled, kDevice, Point{120, 160}},
                                         // The border around the screen, just outside each edge.
                                         PointCase{{271, 100}, kDoubled, kDevice, std::nullopt},
                                         PointCase{{752, 100}, kDoubled, kDevice, std::nullopt},
                                         PointCase{{300, 63}, kDoubled, kDevice, std::nullopt},
                                         PointCase{{300, 704}, kDoubled, kDevice, std::nullopt},
                                         PointCase{{-1, -1}, kDoubled, kDevice, std::nullopt},
                                         // Shrunk: the last host pixel maps to a pixel near the far corner.
                                         PointCase{{75, 0}, kShrunk, kDevice, Point{0, 0}},
                                         PointCase{{224, 199}, kShrunk, kDevice, Point{238, 318}},
                                         PointCase{{225, 199}, kShrunk, kDevice, std::nullopt},
                                         // Nothing placed: nothing hit.
                                         PointCase{{0, 0}, Rect{}, kDevice, std::nullopt}));

class HostToNearestDeviceTest : public testing::TestWithParam<PointCase> {};

TEST_P(HostToNearestDeviceTest, MapsTheBorderToTheNearestEdgePixel) {
  const PointCase& c = GetParam();
  EXPECT_EQ(hostToNearestDevice(c.host, c.where, c.device), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, HostToNearestDeviceTest,
                         testing::Values(
                             // Inside the screen: the same pixel as without the border.
                             PointCase{{512, 384}, kDoubled, kDevice, Point{120, 160}},
                             PointCase{{751, 703}, kDoubled, kDevice, Point{239, 319}},
                             // The bars left and right, above and below, and the far corners.
                             PointCase{{0, 384}, kDoubled, kDevice, Point{0, 160}},
                             PointCase{{1023, 384}, kDoubled, kDevice, Point{239, 160}},
                             PointCase{{512, 0}, kDoubled, kDevice, Point{120, 0}},
                             PointCase{{512, 767}, kDoubled, kDevice, Point{120, 319}},
                             PointCase{{0, 0}, kDoubled, kDevice, Point{0, 0}},
                             PointCase{{1023, 767}, kDoubled, kDevice, Point{239, 319}},
                             // Far outside (a grab reports such points), and at the int limits.
                             PointCase{{-5000, 99999}, kDoubled, kDevice, Point{0, 319}},
                             PointCase{{INT32_MIN, INT32_MAX}, kDoubled, kDevice, Point{0, 319}},
                             PointCase{{299, 500}, kShrunk, kDevice, Point{238, 318}},
                             // Nothing placed: nothing hit.
                             PointCase{{0, 0}, Rect{}, kDevice, std::nullopt}));

// Both backends map clicks through this: in the show a click on the black
// bars still taps (the show ends on any tap), on the about page it does not.
TEST(TappedPixelTest, TheShowTakesClicksOnTheBarsAndTheAboutPageDoesNot) {
  EXPECT_EQ(tappedPixel({0, 384}, kDoubled, kDevice, false), (Point{0, 160}));
  EXPECT_EQ(tappedPixel({0, 384}, kDoubled, kDevice, true), std::nullopt);
  EXPECT_EQ(tappedPixel({512, 384}, kDoubled, kDevice, false), (Point{120, 160}));
  EXPECT_EQ(tappedPixel({512, 384}, kDoubled, kDevice, true), (Point{120, 160}));
}

// Two monitors side by side under a window that covers the root: both shown
// there, each at its own placement; a window over one monitor leaves the
// other (and a monitor listed twice counts once) for a window of its own.
TEST(CoverageTest, MonitorsInsideTheWindowAreItsAreasTheRestGoElsewhere) {
  const std::vector<Rect> monitors{{0, 0, 560, 1024}, {560, 0, 720, 1024}, {560, 0, 720, 1024}};
  const Coverage whole = shareCoverage({0, 0, 1280, 1024}, monitors);
  EXPECT_EQ(whole.inWindow, (std::vector<Rect>{{0, 0, 560, 1024}, {560, 0, 720, 1024}}));
  EXPECT_TRUE(whole.elsewhere.empty());
  EXPECT_EQ(placementIn(whole.inWindow[0], {240, 320}), (Rect{40, 192, 480, 640}));
  EXPECT_EQ(placementIn(whole.inWindow[1], {240, 320}), (Rect{560, 32, 720, 960}));

  const Coverage one = shareCoverage({560, 0, 720, 1024}, monitors);
  EXPECT_EQ(one.inWindow, (std::vector<Rect>{{0, 0, 720, 1024}})) << "in the window's own coordinates";
  EXPECT_EQ(one.elsewhere, (std::vector<Rect>{{0, 0, 560, 1024}}));

  EXPECT_EQ(areaAt({600, 10}, whole.inWindow), 1u);
  EXPECT_EQ(areaAt({559, 1023}, whole.inWindow), 0u);
  EXPECT_FALSE(areaAt({1280, 0}, whole.inWindow));
}

TEST(WindowScaleTest, PrefersTwoWhenItFitsElseLessButNeverBelowOne) {
  EXPECT_EQ(windowScale({1920, 1040}, {240, 320}, 2), 2);
  EXPECT_EQ(windowScale({3840, 2100}, {240, 320}, 2), 2);
  EXPECT_EQ(windowScale({1024, 600}, {240, 320}, 2), 1);
  EXPECT_EQ(windowScale({200, 200}, {240, 320}, 2), 1);
  EXPECT_EQ(windowScale({0, 0}, {240, 320}, 2), 1);
  EXPECT_EQ(windowScale({1920, 1040}, {240, 320}, 1), 1);
}

} // namespace
} // namespace backend
