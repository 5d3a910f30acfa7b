// The platform refusing to make bitmaps. The fader then cannot make its
// working bitmap: every fade still counts its levels and completes on its
// tick, drawing the picture unfaded, and the next fade tries again. A saver
// whose bitmaps are refused for a while neither crashes nor stops: it goes on
// once they are made again.

#include "effects/fade_effects.h"
#include "effects/fader.h"
#include "pictures/picture_builder.h"
#include "pictures/picture_decoder.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "show/state/show_state.h"
#include "tests/support/forked_child.h"
#include "tests/support/fresh_state.h"
#include "tests/support/saver_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr gdi::Colour kPictureColour = gdi::rgb(200, 120, 40);
constexpr std::int32_t kScene = 9;

enum class Effect { snapshotOut, pictureIn, pictureOut };

struct FadeCase {
  const char* name;
  Effect effect;
  std::int32_t step;
  std::int32_t ticks; // the tick on which the fade completes, as without the fault
};

class RefusedWorkingBitmap : public ::testing::TestWithParam<FadeCase> {
protected:
  void SetUp() override {
    fresh_state::resetAll();
    gdi::device::initScreen();
    const gdi::Dc screen = gdi::getScreenDc();
    surface_ = gdi::createCompatibleBitmap(screen, 240, 320);
    target_ = gdi::createCompatibleDc(screen);
    gdi::releaseDc(screen);
    previous_ = gdi::selectObject(target_, surface_);
    ASSERT_TRUE(surface_);
  }
  void TearDown() override {
    gdi::device::refuseBitmapCreation(false);
    gdi::selectObject(target_, previous_);
    gdi::deleteDc(target_);
    gdi::deleteObject(surface_);
    fresh_state::resetAll();
  }

  static gdi::Bitmap solidPicture(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      rgb[i] = gdi::redOf(kPictureColour);
      rgb[i + 1] = gdi::greenOf(kPictureColour);
      rgb[i + 2] = gdi::blueOf(kPictureColour);
    }
    return makeBitmapFromRgb(rgb.data(), width, height);
  }

  gdi::Colour at(std::int32_t x, std::int32_t y) const {
    gdi::device::PixelView view;
    gdi::device::view(surface_, &view);
    return view.at(x, y);
  }

  gdi::Bitmap surface_;
  gdi::Dc target_;
  gdi::Object previous_;
};

TEST_P(RefusedWorkingBitmap, theFadeCountsItsTicksAndShowsThePictureUnfaded) {
  const FadeCase& fade = GetParam();
  std::int32_t startScene = kScene;
  if (fade.effect == Effect::snapshotOut) {
    screenSnapshot = solidPicture(240, 320);
    startScene = 0;
  } else {
    currentPicture = solidPicture(240, 131);
  }
  ASSERT_TRUE(screenSnapshot || currentPicture);
  sceneNumber = startScene;
  gdi::device::refuseBitmapCreation(true);

  std::int32_t ticks = 0;
  while (sceneNumber == startScene && ticks < 1000) {
    ++ticks;
    switch (fade.effect) {
    case Effect::snapshotOut: fadeSnapshotOut(target_, startScene, fade.step); break;
    case Effect::pictureIn: fadePictureIn(currentPicture, target_, startScene, fade.step, 0, 0, 0, 0); break;
    case Effect::pictureOut: fadePictureOut(currentPicture, target_, startScene, fade.step, 0, 0, 0, 0); break;
    }
    // Unfaded: the picture as it is, in the middle of the surface.
    ASSERT_EQ(at(120, 160), kPictureColour) << "tick " << ticks;
    EXPECT_FALSE(fader.workingBitmap()) << "tick " << ticks;
  }
  EXPECT_EQ(ticks, fade.ticks);
  EXPECT_EQ(sceneNumber, startScene + 1);
  if (fade.effect != Effect::snapshotOut) {
    EXPECT_FALSE(currentPicture) << "a completed fade lets its picture go";
    EXPECT_EQ(fadeInLevel, 0);
    EXPECT_EQ(fadeOutLevel, 255);
  }

  // Once bitmaps can be made again, the next application makes the working bitmap.
  gdi::device::refuseBitmapCreation(false);
  fader.apply(target_, 0, 0, 240, 320, 0, 128, 0);
  EXPECT_TRUE(fader.workingBitmap());
  EXPECT_EQ(at(120, 160), gdi::rgb(100, 60, 20)) << "and blends with it";
}

INSTANTIATE_TEST_SUITE_P(Fades, RefusedWorkingBitmap,
                         ::testing::Values(FadeCase{"snapshotOutStep20", Effect::snapshotOut, 20, 13},
                                           FadeCase{"pictureInStep10", Effect::pictureIn, 10, 26},
                                           FadeCase{"pictureInStep25", Effect::pictureIn, 25, 11},
                                           FadeCase{"pictureOutStep30", Effect::pictureOut, 30, 9}),
                         [](const auto& test) { return std::string(test.param.name); });

// The whole saver, with every bitmap refused for a stretch of frames.
struct RefusalWindow {
  const char* name;
  std::int32_t fromScene; // refused from the first frame that ends in this scene...
  int frames;             // ...for this many frames
};

class RefusedBitmapsInARun : public ::testing::TestWithParam<RefusalWindow> {};

TEST_P(RefusedBitmapsInARun, theSaverGoesOnOnceBitmapsCanBeMadeAgain) {
  const RefusalWindow& window = GetParam();
  constexpr std::int32_t kGoal = 20; // well past the fades of scenes 9 to 16
  const forked::ChildResult child = forked::runInChild(
      [&] {
        int refusedFor = 0;
        bool refusing = false;
        int frames = 0;
        std::int32_t reached = 0;
        const std::int32_t code = saver_test::runSaver([&](std::int32_t scene) {
          ++frames;
          reached = std::max(reached, scene);
          if (!refusing && refusedFor == 0 && scene >= window.fromScene) {
            refusing = true;
            gdi::device::refuseBitmapCreation(true);
          }
          if (refusing && ++refusedFor >= window.frames) {
            refusing = false;
            gdi::device::refuseBitmapCreation(false);
          }
          return scene < kGoal && frames < 20000;
        });
        if (reached < kGoal) return 2;
        return code == 0 ? 0 : 3;
      },
      120s);
  ASSERT_FALSE(child.timedOut) << child.standardError;
  EXPECT_EQ(child.signal, 0) << child.standardError;
  EXPECT_EQ(child.code, 0) << "2: the show stopped; 3: the run did not end with 0\n" << child.standardError;
}

INSTANTIATE_TEST_SUITE_P(Windows, RefusedBitmapsInARun,
                         ::testing::Values(RefusalWindow{"fromTheFirstFrame", 0, 60},
                                           RefusalWindow{"inTheFirstPictureFade", 3, 30},
                                           RefusalWindow{"inAPan", 7, 100},
                                           RefusalWindow{"inAFadeOfTheLoop", 10, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
