// The frame player: which frame each tick shows, when a run ends, and what it
// draws around and instead of its frames.

#include "effects/frame_run.h"
#include "pictures/picture_decoder.h"
#include "show/state/show_state.h"
#include "tests/effects/effects_fixture.h"
#include "tests/effects/test_pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using effects_test::Composition;
using effects_test::idOf;
using effects_test::TestPicture;

// Plays frame runs tick by tick and reads from a probe pixel which picture was drawn. The test
// pictures are solid colours that encode their ids, so a pixel decodes to a frame id, or to none
// for black and for this marker colour. The player carries its position between calls in shared
// show state (frameIndex, frameTickCount, currentPicture) and moves sceneNumber on when a run
// ends. A run therefore has to be called through to its ending tick before another one can start
// from its first frame.
constexpr gdi::Colour kMarker = gdi::rgb(9, 80, 100);

// Both ends of the id range are included, so 172 to 181 makes ten pictures.
std::vector<TestPicture> pictures(std::int32_t first, std::int32_t last, std::int32_t width, std::int32_t height) {
  std::vector<TestPicture> out;
  for (std::int32_t id = first; id <= last; ++id) out.push_back({id, width, height});
  return out;
}

struct Tick {
  // 1 on the tick that ends the run, 0 on the ticks before it.
  std::int32_t result;
  std::optional<std::int32_t> shown; // the id drawn at the probe point, none for no picture
};

// Runs until the run ends (or `limit` ticks), each tick on a composition that
// starts as `background`, probing the pixel at (px, py).
std::vector<Tick> play(std::int32_t firstId, std::int32_t frameCount, std::int32_t ticksPerFrame, std::int32_t x,
                       std::int32_t y, std::int32_t px, std::int32_t py, gdi::Colour background = 0,
                       std::int32_t limit = 1000) {
  std::vector<Tick> ticks;
  Composition c;
  for (std::int32_t i = 0; i < limit; ++i) {
    // Refilling before each tick keeps a frame drawn earlier from being read as this tick's
    // picture.
    c.fill(background);
    // Passing the current sceneNumber keeps the call in the running scene; the number moves on
    // only at the ending tick, where the loop stops.
    const std::int32_t result = playFrameRun(c.dc(), sceneNumber, firstId, frameCount, ticksPerFrame, x, y);
    ticks.push_back({result, idOf(c.at(px, py))});
    if (result == 1) break;
  }
  return ticks;
}

class FrameRunTest : public effects_test::ShowTest {};

TEST_F(FrameRunTest, EachFrameShowsOnTicksPerFramePlusOneTicksThenOneTickEndsTheRun) {
  // Must stay alive for the whole run, because its destructor empties the resource table the
  // frames are loaded from.
  const effects_test::PictureResources resources(pictures(172, 181, 240, 131));
  sceneNumber = 5;
  const std::vector<Tick> ticks = play(172, 10, 2, 0, 50, 120, 100);
  // 10 frames of 2 + 1 ticks are 30, and the ending tick makes 31.
  ASSERT_EQ(ticks.size(), 31u);
  for (std::size_t t = 0; t < 30; ++t) {
    EXPECT_EQ(ticks[t].result, 0);
    EXPECT_EQ(ticks[t].shown, 172 + static_cast<std::int32_t>(t / 3)) << "tick " << t + 1;
  }
  EXPECT_EQ(ticks[30].result, 1);
  EXPECT_EQ(ticks[30].shown, std::nullopt) << "the ending tick draws nothing";
  EXPECT_EQ(sceneNumber, 6);
  EXPECT_EQ(frameIndex, 0);
  EXPECT_EQ(frameTickCount, 0);
  EXPECT_FALSE(currentPicture);
}

TEST_F(FrameRunTest, MinusOneShowsANewFrameEveryTickAndNeverTheFirst) {
  const effects_test::PictureResources resources(pictures(271, 286, 240, 320));
  sceneNumber = 6;
  const std::vector<Tick> ticks = play(271, 16, -1, 0, 0, 10, 10);
  // At -1 the step to the next frame comes before the drawing, even on the first tick. Of 16
  // frames, 272 to 286 take 15 ticks and the 16th tick ends the run.
  ASSERT_EQ(ticks.size(), 16u);
  for (std::size_t t = 0; t < 15; ++t) {
    EXPECT_EQ(ticks[t].shown, 272 + static_cast<std::int32_t>(t)) << "tick " << t + 1;
  }
  EXPECT_EQ(ticks[15].result, 1);
  EXPECT_EQ(sceneNumber, 7);
  EXPECT_FALSE(currentPicture);
}

TEST_F(FrameRunTest, AStripIsDrawnOnBlackAndAFullFrameCoversTheSurface) {
  const effects_test::PictureResources resources({{172, 240, 131}, {271, 240, 320}});
  Composition c;
  // The marker shows that the black around the strip is painted by the player and was not there
  // beforehand.
  c.fill(kMarker);
  // With 0 ticks per frame the single frame lasts one call and the next call ends the run. The
  // strip is 131 rows tall from row 50, so it covers rows 50 to 180.
  playFrameRun(c.dc(), 5, 172, 1, 0, 0, 50);
  EXPECT_TRUE(c.all({0, 0, 240, 50}, 0));
  EXPECT_TRUE(c.all({0, 181, 240, 320}, 0));
  EXPECT_EQ(idOf(c.at(0, 50)), 172);
  EXPECT_EQ(idOf(c.at(239, 180)), 172);
  playFrameRun(c.dc(), 5, 172, 1, 0, 0, 50); // ends the run
  EXPECT_FALSE(currentPicture);

  c.fill(kMarker);
  playFrameRun(c.dc(), 6, 271, 1, 0, 0, 0);
  EXPECT_EQ(idOf(c.at(0, 0)), 271);
  EXPECT_EQ(idOf(c.at(239, 319)), 271);
  playFrameRun(c.dc(), 6, 271, 1, 0, 0, 0);
}

TEST_F(FrameRunTest, MissingFramesDrawNothingForTheirTicksAndTheRunKeepsItsLength) {
  // 225 and 226 exist, 227 to 229 do not.
  const effects_test::PictureResources resources(pictures(225, 226, 240, 131));
  sceneNumber = 46;
  const std::vector<Tick> ticks = play(225, 5, 2, 0, 50, 120, 10, kMarker);
  ASSERT_EQ(ticks.size(), 16u) << "5 frames of 3 ticks and the ending tick";
  EXPECT_EQ(ticks[15].result, 1);
  EXPECT_EQ(sceneNumber, 47);

  // On a missing frame's ticks nothing at all is drawn, not even the black fill.
  sceneNumber = 46;
  Composition c;
  for (std::int32_t t = 1; t <= 15; ++t) {
    c.fill(kMarker);
    playFrameRun(c.dc(), 46, 225, 5, 2, 0, 50);
    // Frames 225 and 226 take 3 ticks each, so the first missing frame begins on tick 7.
    const bool missing = t > 6;
    // Row 10 lies above the strip and tells whether the black fill happened; row 100 lies inside
    // it and tells whether the picture was drawn.
    EXPECT_EQ(c.at(120, 10), missing ? kMarker : 0) << "tick " << t;
    EXPECT_EQ(c.at(120, 100) == kMarker, missing) << "tick " << t;
  }
  EXPECT_EQ(playFrameRun(c.dc(), 46, 225, 5, 2, 0, 50), 1);
}

TEST_F(FrameRunTest, ARunOfNoFramesEndsOnItsFirstCall) {
  sceneNumber = 12;
  Composition c;
  c.fill(kMarker);
  // With a frame count of 0 the end is reached before anything is loaded or drawn, yet the scene
  // still moves on.
  EXPECT_EQ(playFrameRun(c.dc(), 12, 172, 0, 2, 0, 50), 1);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
  EXPECT_EQ(sceneNumber, 13);
  EXPECT_EQ(frameIndex, 0);
}

TEST_F(FrameRunTest, DrawFrameDrawsNothingForNoPicture) {
  Composition c;
  c.fill(kMarker);
  drawFrame(gdi::Bitmap{}, c.dc(), 0, 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
}

} // namespace
