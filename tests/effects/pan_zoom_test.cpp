// The pan's windows and ticks over the show's wide pictures, and the zoom's
// source rectangles.

#include "effects/pan_picture.h"
#include "effects/zoom_picture.h"
#include "pictures/picture_decoder.h"
#include "show/state/show_state.h"
#include "tests/effects/effects_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using effects_test::Composition;
using effects_test::makePicture;
using effects_test::positionColour;
using effects_test::positionOf;

// Pans and zooms over pictures whose pixel colours encode their own coordinates, so a pixel read
// from the composition tells which source column and row landed there. The effects are called once
// per tick and keep their progress in shared state: panOffset and panTickCount, or zoomPercent and
// zoomTickCount. They act only while the scene passed in is the current, nonzero sceneNumber. On
// completion they advance the scene, reset their progress and clear currentPicture, so a test sets
// the scene and the picture before each run.
constexpr gdi::Colour kMarker = gdi::rgb(9, 80, 100);

class PanZoomTest : public effects_test::ShowTest {};

struct PanTick {
  // 1 on the completing tick, which still draws its window, unlike the ending tick of a frame run.
  std::int32_t result;
  std::int32_t offset; // the picture column at the destination's left edge
};

// Pans currentPicture with the show's arguments but the given tickDelay, start
// and end, until it completes or `limit` ticks pass. Each tick also checks the
// destination rectangle: everything outside it is black.
std::vector<PanTick> pan(std::int32_t scene, const gdi::Rect& destination, std::int32_t tickDelay,
                         std::int32_t start, std::int32_t end, std::int32_t limit = 1000) {
  std::vector<PanTick> ticks;
  Composition c;
  for (std::int32_t i = 0; i < limit; ++i) {
    // Clearing before each tick means that anything outside the destination must have been drawn
    // by this very call.
    c.clear();
    // The last argument is the number of columns moved per step, which is why the offsets below go
    // up in twos.
    const std::int32_t result = panPicture(currentPicture, c.dc(), scene, 0, 0, 0, 0, start, end, tickDelay, 2);
    const gdi::Point origin = positionOf(c.at(destination.left, destination.top));
    EXPECT_EQ(origin.y, 0) << "tick " << i + 1;
    EXPECT_TRUE(c.all({0, 0, 240, destination.top}, 0));
    EXPECT_TRUE(c.all({0, destination.bottom, 240, 320}, 0));
    // The opposite corner must come from the same window at the same scale: at offset 10 a
    // 240-wide destination ends on picture column 249.
    EXPECT_EQ(positionOf(c.at(destination.right - 1, destination.bottom - 1)),
              (gdi::Point{origin.x + destination.width() - 1, destination.height() - 1}));
    ticks.push_back({result, origin.x});
    if (result == 1) break;
  }
  return ticks;
}

TEST_F(PanZoomTest, PansOfTheShowDrawEveryOtherColumnFromTheLeftEdge) {
  struct Case {
    std::int32_t width, height;
    gdi::Rect destination;
    // The largest even offset that still fills 240 columns. 546 - 240 = 306 is reached after 306 /
    // 2 + 1 = 154 ticks, while 529 - 240 = 289 is odd, so that pan stops at 288 after 145.
    std::int32_t lastOffset;
    std::size_t ticks;
  };
  const Case cases[] = {
      {546, 298, {0, 11, 240, 309}, 306, 154},
      {480, 206, {0, 57, 240, 263}, 240, 121},
      {646, 320, {0, 0, 240, 320}, 406, 204},
      {529, 320, {0, 0, 240, 320}, 288, 145},
  };
  for (const Case& k : cases) {
    sceneNumber = 7;
    // Made anew for each case, because completing a pan clears currentPicture.
    currentPicture = makePicture(k.width, k.height, positionColour);
    const std::vector<PanTick> ticks = pan(7, k.destination, -1, 0, 0);
    ASSERT_EQ(ticks.size(), k.ticks) << k.width << "x" << k.height;
    for (std::size_t t = 0; t < ticks.size(); ++t) {
      ASSERT_EQ(ticks[t].offset, static_cast<std::int32_t>(2 * t)) << k.width << " tick " << t + 1;
      ASSERT_EQ(ticks[t].result, t + 1 == ticks.size() ? 1 : 0);
    }
    EXPECT_EQ(ticks.back().offset, k.lastOffset);
    EXPECT_EQ(sceneNumber, 8);
    EXPECT_EQ(panOffset, 0);
    EXPECT_EQ(panTickCount, 0);
    EXPECT_FALSE(currentPicture);
  }
}

TEST_F(PanZoomTest, ATickDelayOfOneDrawsEachWindowTwice) {
  sceneNumber = 21;
  currentPicture = makePicture(480, 206, positionColour);
  const std::vector<PanTick> ticks = pan(21, {0, 57, 240, 263}, 1, 0, 0);
  // A window stays for tickDelay + 1 ticks, the last one included: 121 windows of 2 ticks are 242.
  ASSERT_EQ(ticks.size(), 242u);
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    ASSERT_EQ(ticks[t].offset, static_cast<std::int32_t>(2 * (t / 2))) << "tick " << t + 1;
  }
}

TEST_F(PanZoomTest, APanWhoseStartEqualsItsEndNeverMoves) {
  sceneNumber = 32;
  currentPicture = makePicture(646, 320, positionColour);
  // Equal nonzero limits give no direction to move in, whereas 0 and 0 pan across the whole
  // picture. The offset stays 0, not 300, so start is not the first column shown. Only the limit
  // of 400 ticks stops this loop.
  const std::vector<PanTick> ticks = pan(32, {0, 0, 240, 320}, -1, 300, 300, 400);
  ASSERT_EQ(ticks.size(), 400u);
  for (const PanTick& t : ticks) {
    ASSERT_EQ(t.offset, 0);
    ASSERT_EQ(t.result, 0);
  }
  EXPECT_EQ(sceneNumber, 32);
}

TEST_F(PanZoomTest, APanFromAboveItsEndMovesLeftAndEndsBelowIt) {
  sceneNumber = 35;
  currentPicture = makePicture(529, 320, positionColour);
  Composition c;
  // Start above end: the window moves left from offset 0 and at -2 is already below 4.
  EXPECT_EQ(panPicture(currentPicture, c.dc(), 35, 0, 0, 0, 0, 10, 4, -1, 2), 1);
  EXPECT_EQ(sceneNumber, 36);
  EXPECT_EQ(panOffset, 0);
}

TEST_F(PanZoomTest, APanWithoutAPictureAndZeroArgumentsNeverCompletes) {
  sceneNumber = 7;
  Composition c;
  c.fill(kMarker);
  // Zero arguments leave the end to be taken from the picture's width, and here there is no
  // picture. 500 calls are well beyond the 204 ticks of the longest pan tested above.
  for (std::int32_t i = 0; i < 500; ++i) {
    ASSERT_EQ(panPicture(gdi::Bitmap{}, c.dc(), 7, 0, 0, 0, 0, 0, 0, -1, 2), 0);
  }
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker)) << "nothing drawn";
  EXPECT_EQ(sceneNumber, 7);
}

TEST_F(PanZoomTest, MovesInAnotherSceneOrSceneZeroChangeNothing) {
  currentPicture = makePicture(480, 206, positionColour);
  Composition c;
  c.fill(kMarker);
  // Values that are neither initial nor final, so that a step or a reset would show.
  panOffset = 40;
  panTickCount = 3;
  zoomPercent = 120;
  zoomTickCount = 2;
  // Two ways to be refused: scene 21 is asked for while 7 is current, and scene 0 is asked for
  // while 0 is current, where the numbers match and still nothing may run.
  for (const std::int32_t current : {7, 0}) {
    sceneNumber = current;
    const std::int32_t scene = current == 0 ? 0 : 21;
    EXPECT_EQ(panPicture(currentPicture, c.dc(), scene, 0, 0, 0, 0, 0, 0, -1, 2), 0);
    EXPECT_EQ(zoomPicture(currentPicture, c.dc(), scene, 180, 240, 206, 100, 150, -1), 0);
  }
  EXPECT_EQ(panOffset, 40);
  EXPECT_EQ(panTickCount, 3);
  EXPECT_EQ(zoomPercent, 120);
  EXPECT_EQ(zoomTickCount, 2);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
  EXPECT_TRUE(currentPicture);
}

TEST_F(PanZoomTest, ZoomSourceRectanglesFollowThePercentage) {
  struct Case {
    std::int32_t left, percent, m;
    gdi::Rect source; // left, top, right, bottom
  };
  // The expected values follow one pattern. At 150 % the scaled width is 240 * 100 / 150 = 160 and
  // the inset (240 - 160) / 2 = 40; left stays at 180 and the width becomes 160 - 40 = 120, so
  // right is 300. The scaled height is 206 * 100 / 150 = 137, top is (206 - 137) / 2 = 34, and
  // bottom is 137. Each division truncates.
  const Case cases[] = {
      {180, 100, 100, {180, 0, 420, 206}},  {180, 101, 100, {180, 1, 416, 203}},
      {180, 125, 100, {180, 21, 348, 164}}, {180, 150, 100, {180, 34, 300, 137}},
      {150, 200, 100, {150, 51, 210, 103}}, {150, 100, 100, {150, 0, 390, 206}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(zoomSource(k.left, 240, 206, k.percent, k.m), k.source) << k.percent << " %";
  }
  // Percentages that leave nothing to show give an empty rectangle, never a
  // division by zero or a negative size.
  EXPECT_EQ(zoomSource(180, 240, 206, 0, 0), gdi::Rect{});
  EXPECT_EQ(zoomSource(180, 240, 206, 400, 100), gdi::Rect{}); // 60 - 90 columns wide
  EXPECT_EQ(zoomSource(180, 240, 206, -5, -5), gdi::Rect{});
}

TEST_F(PanZoomTest, TheShowsZoomStartsWithAPlainCopyAndEndsTwiceMagnified) {
  sceneNumber = 23;
  currentPicture = makePicture(480, 206, positionColour);
  Composition c;
  std::int32_t ticks = 0;
  for (std::int32_t result = 0; result == 0 && ticks < 1000;) {
    c.clear();
    result = zoomPicture(currentPicture, c.dc(), 23, 180, 240, 206, 100, 150, -1);
    ++ticks;
    EXPECT_TRUE(c.all({0, 206, 240, 320}, 0)) << "below the zoom the frame stays black";
    if (ticks == 1) {
      // At 100 % source and destination have the same size, so two corners and an inner point must
      // match one to one, shifted by the left edge of 180.
      for (const gdi::Point p : {gdi::Point{0, 0}, gdi::Point{239, 205}, gdi::Point{57, 101}}) {
        EXPECT_EQ(positionOf(c.at(p.x, p.y)), (gdi::Point{180 + p.x, p.y}));
      }
      // The stored percentage is already the one for the next tick.
      EXPECT_EQ(zoomPercent, 101);
    }
  }
  // Both ends are shown: 100 to 150 in steps of one is 51 percentages.
  EXPECT_EQ(ticks, 51);
  // The last step shows (180, 34, 120, 103) on 240 x 206: every source pixel twice.
  EXPECT_EQ(positionOf(c.at(0, 0)), (gdi::Point{180, 34}));
  EXPECT_EQ(positionOf(c.at(2 * 60, 2 * 50)), (gdi::Point{240, 84}));
  // 239 / 2 = 119 and 205 / 2 = 102, added to the source origin (180, 34).
  EXPECT_EQ(positionOf(c.at(239, 205)), (gdi::Point{299, 136}));
  EXPECT_EQ(sceneNumber, 24);
  // The idle value is -1, not 0 as for the pan's offset.
  EXPECT_EQ(zoomPercent, -1);
  EXPECT_FALSE(currentPicture);
}

TEST_F(PanZoomTest, AZoomWithoutAPictureStillCountsAndCompletesOnTime) {
  sceneNumber = 30;
  Composition c;
  c.fill(kMarker);
  std::int32_t ticks = 0;
  while (sceneNumber == 30 && ticks < 1000) {
    zoomPicture(gdi::Bitmap{}, c.dc(), 30, 150, 240, 206, 200, 100, -1);
    ++ticks;
  }
  // Counting down from 200 to 100 takes 101 ticks, the same as with a picture, so a failed load
  // does not change the show's timing.
  EXPECT_EQ(ticks, 101);
  EXPECT_EQ(sceneNumber, 31);
  EXPECT_EQ(zoomPercent, -1);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
}

TEST_F(PanZoomTest, AZoomDownFromTwoHundredPercentEndsWithAPlainCopy) {
  sceneNumber = 30;
  currentPicture = makePicture(480, 206, positionColour);
  Composition c;
  // The first tick is made outside the loop so that the 200 % window can be checked before later
  // ticks replace it. Its source is 60 x 52 pixels, from (150, 51) to (209, 102).
  zoomPicture(currentPicture, c.dc(), 30, 150, 240, 206, 200, 100, -1);
  EXPECT_EQ(positionOf(c.at(0, 0)), (gdi::Point{150, 51}));
  EXPECT_EQ(positionOf(c.at(239, 205)), (gdi::Point{209, 102}));
  std::int32_t ticks = 1;
  while (sceneNumber == 30 && ticks < 1000) {
    c.clear();
    zoomPicture(currentPicture, c.dc(), 30, 150, 240, 206, 200, 100, -1);
    ++ticks;
  }
  EXPECT_EQ(ticks, 101);
  EXPECT_EQ(positionOf(c.at(0, 0)), (gdi::Point{150, 0}));
  EXPECT_EQ(positionOf(c.at(239, 205)), (gdi::Point{389, 205}));
}

TEST_F(PanZoomTest, AZoomFromZeroPercentDrawsNothingAndDoesNotFault) {
  sceneNumber = 23;
  currentPicture = makePicture(480, 206, positionColour);
  Composition c;
  c.fill(kMarker);
  // The result is 0 because the zoom still has to count up to 2; an empty source rectangle skips
  // the drawing, not the count.
  EXPECT_EQ(zoomPicture(currentPicture, c.dc(), 23, 180, 240, 206, 0, 2, -1), 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
}

} // namespace
