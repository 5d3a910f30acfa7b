// The snapshot darkening and the picture fades: their level sequences, when they
// complete, where pictures land, and what they blacken.

#include "effects/fade_effects.h"
#include "effects/fader.h"
#include "pictures/picture_decoder.h"
#include "show/state/show_state.h"
#include "tests/effects/effects_fixture.h"
#include "platform/gdi/diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using effects_test::Composition;
using effects_test::makePicture;

constexpr gdi::Colour kGrey = gdi::rgb(200, 200, 200);
// Neither black nor a grey, so a pixel that still has it was not drawn on.
constexpr gdi::Colour kMarker = gdi::rgb(9, 80, 160);

// What a 200 grey channel becomes at `level`.
std::uint8_t greyAt(std::int32_t level) { return static_cast<std::uint8_t>(200 * level / 256); }

// The division truncates: level 230 gives 200 * 230 / 256 = 179 in each channel.
gdi::Colour greyPixelAt(std::int32_t level) { return gdi::rgb(greyAt(level), greyAt(level), greyAt(level)); }

using FadeTest = effects_test::ShowTest;

TEST_F(FadeTest, SnapshotDarkensInThirteenTicksAndAdvancesOnTheLast) {
  screenSnapshot = makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
  sceneNumber = 0;
  // The level starts at 250 and drops by the step of 20 before drawing. Twelve ticks reach 10; the
  // thirteenth would give -10 and is held at 0, and that tick also moves the scene on.
  const std::vector<std::int32_t> levels{230, 210, 190, 170, 150, 130, 110, 90, 70, 50, 30, 10, 0};
  for (std::size_t tick = 0; tick < levels.size(); ++tick) {
    // A new black surface each tick, so the pixels checked come from this call alone.
    Composition c;
    fadeSnapshotOut(c.dc(), 0, 20);
    EXPECT_EQ(snapshotFadeLevel, levels[tick]);
    EXPECT_EQ(c.at(0, 0), greyPixelAt(levels[tick])) << "tick " << tick + 1;
    EXPECT_EQ(c.at(239, 319), greyPixelAt(levels[tick]));
    EXPECT_EQ(sceneNumber, tick + 1 == levels.size() ? 1 : 0) << "tick " << tick + 1;
  }
  // Never reset: later calls in scene 0 stay at 0.
  sceneNumber = 0;
  Composition c;
  fadeSnapshotOut(c.dc(), 0, 20);
  EXPECT_EQ(snapshotFadeLevel, 0);
}

// Two ways for the fade not to run: scene 0 without a snapshot, then a snapshot while scene 3 is
// current and the call names scene 0. Both must leave the level at its starting 250, so that a
// later fade still has its full length.
TEST_F(FadeTest, SnapshotFadeWithoutSnapshotOrInAnotherSceneOnlyBlackens) {
  Composition c;
  sceneNumber = 0;
  c.fill(kMarker);
  fadeSnapshotOut(c.dc(), 0, 20);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
  EXPECT_EQ(sceneNumber, 0);
  EXPECT_EQ(snapshotFadeLevel, 250);

  screenSnapshot = makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
  sceneNumber = 3;
  c.fill(kMarker);
  fadeSnapshotOut(c.dc(), 0, 20);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
  EXPECT_EQ(snapshotFadeLevel, 250);
  EXPECT_EQ(sceneNumber, 3);
}

struct LevelCase {
  bool fadeIn;
  std::int32_t step;
  std::vector<std::int32_t> levels;
};

// Includes `last` when the steps land on it, and counts up or down by the sign of `by`, which must
// not be zero. steps(225, -30, 15) gives eight levels, 225 down to 15.
std::vector<std::int32_t> steps(std::int32_t from, std::int32_t by, std::int32_t last) {
  std::vector<std::int32_t> out;
  for (std::int32_t l = from; by > 0 ? l <= last : l >= last; l += by) out.push_back(l);
  return out;
}

// Adds the limit a fade is held at on its completing tick: step 10 would go from 250 to 260 but
// draws 255, and fading out by 30 would go from 15 to -15 but draws 0.
std::vector<std::int32_t> withEnd(std::vector<std::int32_t> v, std::int32_t end) {
  v.push_back(end);
  return v;
}

TEST_F(FadeTest, PictureFadesDrawTheirLevelsAndCompleteOnTheLast) {
  const LevelCase cases[] = {
      {true, 10, withEnd(steps(10, 10, 250), 255)}, {true, 15, withEnd(steps(15, 15, 240), 255)},
      {true, 25, withEnd(steps(25, 25, 250), 255)}, {true, 30, withEnd(steps(30, 30, 240), 255)},
      {false, 30, withEnd(steps(225, -30, 15), 0)},
  };
  // Written out rather than derived, as a check on the lists above: step 10 has 25 regular levels
  // and the end, 26 in all.
  const std::size_t expectedTicks[] = {26, 17, 11, 9, 9};
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const LevelCase& fade = cases[k];
    ASSERT_EQ(fade.levels.size(), expectedTicks[k]);
    sceneNumber = 9;
    currentPicture = makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
    for (std::size_t tick = 0; tick < fade.levels.size(); ++tick) {
      Composition c;
      const std::int32_t result = fade.fadeIn ? fadePictureIn(currentPicture, c.dc(), 9, fade.step, 0, 0, 0, 0)
                                              : fadePictureOut(currentPicture, c.dc(), 9, fade.step, 0, 0, 0, 0);
      const bool last = tick + 1 == fade.levels.size();
      ASSERT_EQ(c.at(120, 160), greyPixelAt(fade.levels[tick]))
          << (fade.fadeIn ? "in" : "out") << " step " << fade.step << " tick " << tick + 1;
      ASSERT_EQ(result, last ? 1 : 0);
      ASSERT_EQ(sceneNumber, last ? 10 : 9);
    }
    EXPECT_FALSE(currentPicture) << "the completing tick releases the picture";
    // Both levels are back at their starting values. The cases share one test with no reset
    // between them, so the next fade depends on this.
    EXPECT_EQ(fadeInLevel, 0);
    EXPECT_EQ(fadeOutLevel, 255);
  }
}

TEST_F(FadeTest, PicturesArePlacedByTheirSizeWhenPositionAndSizeAreZero) {
  struct Case {
    std::int32_t pw, ph;
    std::int32_t x, y, width, height;
    gdi::Rect expected;
  };
  // An axis is centred only when both its position and its size are zero, and a zero size is taken
  // from the picture. Height 131 starts at (320 - 131) / 2 = 94, rounded down from 94.5, and ends
  // at 225; height 130 starts at 95 and ends at 225 too.
  const Case cases[] = {
      {240, 320, 0, 0, 0, 0, {0, 0, 240, 320}},
      {240, 131, 0, 0, 0, 0, {0, 94, 240, 225}},
      {240, 130, 0, 0, 0, 0, {0, 95, 240, 225}},
      {240, 131, 0, 0, 240, 320, {0, 0, 240, 320}}, // sizes given: no centring
      {100, 50, 0, 0, 0, 0, {70, 135, 170, 185}},
      {100, 50, 5, 0, 0, 0, {5, 135, 105, 185}}, // x given, width taken from the picture
      {100, 50, 0, 7, 0, 20, {70, 7, 170, 27}},
      {249, 100, 0, 0, 0, 0, {-4, 110, 245, 210}}, // (240 - 249) / 2 = -4, toward zero
      {648, 320, 0, 0, 0, 0, {-204, 0, 444, 320}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(placePicture(k.pw, k.ph, k.x, k.y, k.width, k.height), k.expected)
        << k.pw << "x" << k.ph << " at " << k.x << "," << k.y << " " << k.width << "x" << k.height;
  }
}

// The picture covers rows 95 to 224, as (320 - 130) / 2 = 95. The first call finds the level at 0
// and blackens the whole surface before drawing; the second finds 15 and touches only the
// picture's rows. Refilling with the marker between the calls makes that difference visible.
TEST_F(FadeTest, ALetterboxPictureFadesInAtItsCentredRowsOnly) {
  sceneNumber = 24;
  currentPicture = makePicture(240, 130, [](std::int32_t, std::int32_t) { return kGrey; });
  Composition c;
  c.fill(kMarker);
  fadePictureIn(currentPicture, c.dc(), 24, 15, 0, 0, 0, 0);
  EXPECT_TRUE(c.all({0, 0, 240, 95}, 0)) << "blackened on the first tick";
  EXPECT_TRUE(c.all({0, 95, 240, 225}, greyPixelAt(15)));
  EXPECT_TRUE(c.all({0, 225, 240, 320}, 0));

  c.fill(kMarker);
  fadePictureIn(currentPicture, c.dc(), 24, 15, 0, 0, 0, 0);
  EXPECT_TRUE(c.all({0, 0, 240, 95}, kMarker)) << "no fill once the fade is under way";
  EXPECT_TRUE(c.all({0, 95, 240, 225}, greyPixelAt(30)));
  EXPECT_TRUE(c.all({0, 225, 240, 320}, kMarker));
}

TEST_F(FadeTest, APictureWiderThanTheSurfaceIsCentredAtANegativeX) {
  sceneNumber = 5;
  currentPicture = makePicture(248, 100, effects_test::positionColour);
  Composition c;
  fadePictureOut(currentPicture, c.dc(), 5, 1, 0, 0, 0, 0); // level 254
  // Picture column 4 lands at surface column 0.
  for (const std::int32_t x : {0, 100, 239}) {
    // The picture starts at x (240 - 248) / 2 = -4 and y (320 - 100) / 2 = 110, so surface pixel
    // (x, 160) shows picture pixel (x + 4, 50). Using positionColour means a shift by even one
    // column changes the expected red.
    gdi::Colour original = effects_test::positionColour(x + 4, 50);
    const auto scale = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 254 / 256); };
    EXPECT_EQ(c.at(x, 160),
              gdi::rgb(scale(gdi::redOf(original)), scale(gdi::greenOf(original)), scale(gdi::blueOf(original))));
  }
  EXPECT_TRUE(c.all({0, 0, 240, 110}, 0));
  EXPECT_TRUE(c.all({0, 210, 240, 320}, 0));
}

TEST_F(FadeTest, OutBlackensOnEveryCallInOnlyWhileItsLevelIsZero) {
  Composition c;
  sceneNumber = 7;
  // No picture, and a picture in another scene: blackening only, nothing counted.
  c.fill(kMarker);
  EXPECT_EQ(fadePictureOut(gdi::Bitmap{}, c.dc(), 7, 30, 0, 0, 0, 0), 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
  // Held by the test and not in currentPicture, so it is deleted at the end; otherwise TearDown
  // would count it as left behind.
  const gdi::Bitmap picture = makePicture(240, 131, [](std::int32_t, std::int32_t) { return kGrey; });
  c.fill(kMarker);
  // Scene 8 is asked for while 7 is current, so the picture is not drawn and the level stays at
  // 255.
  EXPECT_EQ(fadePictureOut(picture, c.dc(), 8, 30, 0, 0, 0, 0), 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
  EXPECT_EQ(fadeOutLevel, 255);

  c.fill(kMarker);
  EXPECT_EQ(fadePictureIn(gdi::Bitmap{}, c.dc(), 7, 30, 0, 0, 0, 0), 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0)) << "level 0: blackened even with no picture";
  EXPECT_EQ(fadeInLevel, 0);

  // Set by hand to put the fade in mid-course without drawing a tick. With a level above 0 and the
  // wrong scene, the call must leave the surface as it was.
  fadeInLevel = 30; // under way
  c.fill(kMarker);
  EXPECT_EQ(fadePictureIn(picture, c.dc(), 8, 30, 0, 0, 0, 0), 0);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, kMarker));
  EXPECT_EQ(fadeInLevel, 30);
  EXPECT_EQ(sceneNumber, 7);
  gdi::deleteObject(picture);
}

TEST_F(FadeTest, WithoutAWorkingBitmapThePictureShowsUnfadedAndTheFadeStillEndsOnTime) {
  sceneNumber = 19;
  currentPicture = makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
  Composition c;
  // Switched on only after the picture and the surface exist, since both need a bitmap of their
  // own.
  gdi::device::refuseBitmapCreation(true); // only the working bitmap is refused
  std::int32_t ticks = 0;
  // Ends when the completing tick moves the scene on; the limit of 100 keeps a fade that never
  // completes from hanging the test.
  while (sceneNumber == 19 && ticks < 100) {
    // Without this, grey left from the tick before could pass for a picture drawn now.
    c.clear();
    fadePictureIn(currentPicture, c.dc(), 19, 30, 0, 0, 0, 0);
    ++ticks;
    EXPECT_EQ(c.at(10, 10), kGrey) << "tick " << ticks;
  }
  // The same nine ticks as a normal fade by 30: levels 30 to 240, then 255.
  EXPECT_EQ(ticks, 9);
  gdi::device::refuseBitmapCreation(false);
}

} // namespace
