// The whole show through the frame's stages: every scene's length, the frames
// that scenes share, the waits that end painting, and the loop back to scene 6.
// The pictures are solid JPEGs at the catalogue's sizes.

#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "show/frame_cycle.h"
#include "show/state/show_state.h"
#include "show/title_fade.h"
#include "tests/show/show_fixture.h"
#include "tests/effects/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using effects_test::Composition;

struct FrameLog {
  std::int32_t start; // sceneNumber as the frame began
  std::int32_t end;   // and as it ended
  StageResult result;
  std::int32_t titleLevel;
  std::int32_t waitCount;
  bool black; // the composition is black all over
};

std::vector<effects_test::TestPicture> cataloguePictures() {
  std::vector<effects_test::TestPicture> out;
  for (const CataloguePicture& p : kPictureCatalogue) out.push_back({p.id, p.width, p.height});
  return out;
}

// Frames per scene, with the frames that a scene shares with the one before.
struct SceneLength {
  std::int32_t frames;
  bool sharesFirstFrame;
};
constexpr std::array<SceneLength, 49> kSceneLengths{{
    {13, false},  {66, true},  {59, true},  {11, false}, {9, false},   {31, false}, {16, false},
    {154, false}, {21, false}, {26, false}, {9, false},  {26, false},  {9, false},  {26, false},
    {9, false},   {26, false}, {9, false},  {80, false}, {6, true},    {9, false},  {9, false},
    {121, false}, {21, false}, {51, false}, {17, false}, {9, false},   {17, false}, {9, false},
    {80, false},  {6, false},  {17, false}, {9, false},  {204, false}, {17, false}, {9, false},
    {145, false}, {21, false}, {17, false}, {9, false},  {17, false},  {9, false},  {58, false},
    {21, false},  {58, false}, {21, false}, {58, false}, {259, false}, {21, false}, {1, false},
}};
constexpr std::array<std::int32_t, 8> kWaitScenes{8, 18, 22, 29, 36, 42, 44, 47};
constexpr std::int32_t waitLimit(std::int32_t scene) { return scene == 18 || scene == 29 ? 5 : 20; }

class SceneScriptTest : public show_test::ShowTest {
protected:
  FrameLog frame() {
    Composition c;
    FrameLog log{sceneNumber, 0, StageResult::drawn, 0, 0, false};
    log.result = runFrameStages(c.dc());
    log.end = sceneNumber;
    log.titleLevel = titleLevel;
    log.waitCount = waitCount;
    log.black = c.all({0, 0, 240, 320}, 0);
    return log;
  }
};

TEST_F(SceneScriptTest, TheOpeningPlaysOnceAndEachPassOfTheLoopTakes1736Frames) {
  const effects_test::PictureResources resources(cataloguePictures());
  screenSnapshot = effects_test::makePicture(240, 320, effects_test::positionColour);

  std::vector<FrameLog> frames;
  for (std::int32_t i = 0; i < 187 + 1736 + 1; ++i) frames.push_back(frame());

  // Frames begun in each scene.
  std::map<std::int32_t, std::int32_t> begun;
  std::map<std::int32_t, std::int32_t> endedPainting;
  for (const FrameLog& f : frames) {
    begun[f.start] += 1;
    if (f.result == StageResult::endPainting) endedPainting[f.end] += 1;
  }
  EXPECT_EQ(frames[0].start, -1);
  begun[0] += begun[-1];
  begun.erase(-1);
  begun[6] -= 1; // the first frame of the second pass
  for (std::int32_t scene = 0; scene <= 48; ++scene) {
    const SceneLength& length = kSceneLengths[scene];
    EXPECT_EQ(begun[scene], length.frames - (length.sharesFirstFrame ? 1 : 0)) << "scene " << scene;
  }

  // The opening in 187 frames, a pass in 1736, then scene 6 again.
  EXPECT_EQ(frames[186].start, 5);
  EXPECT_EQ(frames[187].start, 6);
  EXPECT_EQ(frames[187 + 1735].start, 48);
  EXPECT_EQ(frames[187 + 1736].start, 6);

  // Only the waits end painting: on all frames but their last.
  for (const std::int32_t scene : kWaitScenes) {
    EXPECT_EQ(endedPainting[scene], waitLimit(scene)) << "scene " << scene;
  }
  std::int32_t allEnded = 0;
  for (const auto& [scene, count] : endedPainting) allEnded += count;
  EXPECT_EQ(allEnded, 6 * 20 + 2 * 5);

  // The shared frames: the opening's last runs scene 1's first step, the
  // "Welcome to" title's last runs the next title's first, and scene 17's last
  // runs the first step of the wait of scene 18, which ends painting.
  std::vector<std::pair<std::int32_t, std::int32_t>> advancedTwice;
  for (const FrameLog& f : frames) {
    if (f.start == 0 && f.end == 1) {
      EXPECT_EQ(f.titleLevel, 15);
    }
    if (f.start == 1 && f.end == 2) {
      EXPECT_EQ(f.titleLevel, 20);
    }
    if (f.start == 17 && f.end == 18) {
      EXPECT_EQ(f.result, StageResult::endPainting);
      EXPECT_EQ(f.waitCount, 1);
    }
    if (f.end - f.start > 1) advancedTwice.emplace_back(f.start, f.end);
  }
  EXPECT_TRUE(advancedTwice.empty()) << "no frame completes two scenes";

  // A wait's last frame, and the frame of scene 48, show black.
  for (const FrameLog& f : frames) {
    const bool waitRunsOut = f.result == StageResult::drawn &&
                             std::find(kWaitScenes.begin(), kWaitScenes.end(), f.start) != kWaitScenes.end();
    if (waitRunsOut || f.start == 48) {
      EXPECT_TRUE(f.black) << "scene " << f.start;
    }
  }
}

TEST_F(SceneScriptTest, WithoutASnapshotTheOpeningNeverEnds) {
  for (std::int32_t i = 0; i < 40; ++i) {
    Composition c;
    c.fill(gdi::rgb(1, 2, 3));
    runFrameStages(c.dc());
    ASSERT_EQ(sceneNumber, 0);
    ASSERT_TRUE(c.all({0, 0, 240, 320}, 0));
  }
}

TEST(WaitTicks, ReturnsZeroLimitTimesThenOneAndStartsAgain) {
  waitCount = 0;
  for (std::int32_t i = 0; i < 20; ++i) EXPECT_EQ(waitTicks(20), 0) << "call " << i + 1;
  EXPECT_EQ(waitTicks(20), 1);
  EXPECT_EQ(waitCount, 0);
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(waitTicks(5), 0);
  EXPECT_EQ(waitTicks(5), 1);
  EXPECT_EQ(waitTicks(0), 1);
  EXPECT_EQ(waitCount, 0);
}

} // namespace
