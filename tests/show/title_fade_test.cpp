// The title fade: its level and result sequences, the length of each title of
// the show, the renderer's settings by text length, and what it draws.

#include "show/scene_table.h"
#include "show/state/show_state.h"
#include "show/title_fade.h"
#include "show/title_layout.h"
#include "tests/show/show_fixture.h"
#include "platform/gdi/diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using effects_test::Composition;

class TitleFadeTest : public show_test::ShowTest {};

// What one call of fadeTitleText left in titleLevel and what it returned.
struct TitleFrame {
  std::int32_t level;
  std::int32_t result;
};

// Plays one title to its end, a result of 2, and returns a record per call, so the size is the
// title's length in frames. sceneNumber must equal the scene passed, or the fade ignores the
// calls. A title that never ends stops at the limit and shows up as a wrong length, not a hang.
std::vector<TitleFrame> runTitle(std::int32_t scene, const TitleStep& t, std::int32_t limit = 500) {
  std::vector<TitleFrame> frames;
  Composition c;
  sceneNumber = scene;
  for (std::int32_t i = 0; i < limit; ++i) {
    const std::int32_t result = fadeTitleText(c.dc(), scene, t.text, t.rise, t.fall, t.hold, t.end);
    frames.push_back({titleLevel, result});
    if (result == 2) break;
  }
  return frames;
}

TEST_F(TitleFadeTest, WelcomeRisesHoldsFallsAndRests) {
  const std::vector<TitleFrame> frames = runTitle(1, TitleStep{kWelcomeTitle, 15, 10, 20, 3});
  ASSERT_EQ(frames.size(), 66u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::int32_t frame = static_cast<std::int32_t>(i) + 1;
    // With a rise of 15, frame 16 is at 240 and frame 17 reaches 255. The level stays there
    // through frame 37, which returns 1. Falling by 10, frame 62 is at 5, and frame 63 stops at 0
    // instead of going to -5. Three frames later, frame 66 returns 2.
    std::int32_t level = 0;
    if (frame <= 16)
      level = 15 * frame;
    else if (frame <= 37)
      level = 255;
    else if (frame <= 62)
      level = 255 - 10 * (frame - 37);
    const std::int32_t result = frame == 37 ? 1 : frame == 66 ? 2 : 0;
    EXPECT_EQ(frames[i].level, level) << "frame " << frame;
    EXPECT_EQ(frames[i].result, result) << "frame " << frame;
  }
  // The fade's state is global, so it must be back at zero for the next title to start from black.
  EXPECT_EQ(titlePhase, 0);
  EXPECT_EQ(titleLevel, 0);
  EXPECT_EQ(titleHoldCount, 0);
  EXPECT_EQ(titleEndCount, 0);
}

TEST_F(TitleFadeTest, EachTitleOfTheShowLastsItsFrames) {
  const std::pair<std::int32_t, std::size_t> titles[] = {{1, 66}, {2, 59}, {17, 80}, {28, 80}};
  for (const auto& [scene, frames] : titles) {
    // std::get throws if the script's step for this scene is not a title, so a shifted script
    // fails here too.
    const TitleStep& t = std::get<TitleStep>(kScript[scene].step);
    EXPECT_EQ(runTitle(scene, t).size(), frames) << "scene " << scene;
  }
}

TEST_F(TitleFadeTest, ACallForAnotherSceneOrSceneZeroDoesNothing) {
  // Values other than zero, so that a reset would show as well as a step.
  titlePhase = 1;
  titleLevel = 100;
  titleHoldCount = 4;
  titleEndCount = 5;
  Composition c;
  // First the scenes differ, 3 against 2; then they agree, but on 0, which must do nothing either.
  for (const std::int32_t current : {3, 0}) {
    sceneNumber = current;
    EXPECT_EQ(fadeTitleText(c.dc(), current == 0 ? 0 : 2, kShowTitle, 20, 10, 10, 10), 0);
  }
  EXPECT_EQ(titlePhase, 1);
  EXPECT_EQ(titleLevel, 100);
  EXPECT_EQ(titleHoldCount, 4);
  EXPECT_EQ(titleEndCount, 5);
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
}

TEST_F(TitleFadeTest, TheTextIsDrawnInGreyAtTheLevelOnBlack) {
  Composition c;
  sceneNumber = 17;
  // Frame 1 of "Ilvar": level 15; the brightest pixel is the text's colour.
  fadeTitleText(c.dc(), 17, kIlvarTitle, 15, 20, 30, 20);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(c.bitmap(), &view));
  gdi::Colour brightest = 0;
  // One past the last row, so any lit pixel lowers it.
  std::int32_t top = 320;
  for (std::int32_t y = 0; y < 320; ++y) {
    for (std::int32_t x = 0; x < 240; ++x) {
      const gdi::Colour p = view.at(x, y);
      if (gdi::redOf(p) > gdi::redOf(brightest)) brightest = p;
      if (p != 0 && y < top) top = y;
    }
  }
  EXPECT_EQ(brightest, gdi::rgb(15, 15, 15));
  EXPECT_GE(top, 120) << "the short titles are set from top 120";
}

// Records the settings made on it, in order.
struct RecordingRenderer {
  std::vector<std::string> calls;
  void Align(std::int32_t v) { calls.push_back("Align " + std::to_string(v)); }
  void Bold(std::int32_t v) { calls.push_back("Bold " + std::to_string(v)); }
  void colorRGB(std::int32_t r, std::int32_t g, std::int32_t b) {
    calls.push_back("colorRGB " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
  }
  void wordbreak(std::int32_t v) { calls.push_back("wordbreak " + std::to_string(v)); }
  void size(std::int32_t v) { calls.push_back("size " + std::to_string(v)); }
};

TEST(TitleLayout, SettingsAndTopFollowTheTextLength) {
  using Calls = std::vector<std::string>;
  // The level passed below, 40, must appear in all three colour channels.
  const Calls common{"Align 1", "Bold 1", "colorRGB 40 40 40", "wordbreak 1"};
  struct Case {
    std::size_t length;
    Calls tail;
    std::int32_t top;
  };
  // The lengths sit on both sides of each limit: 50 and 51, 100 and 101, 200 and 201, 500 and 501.
  // The tail follows the common calls, and order counts: up to 50 characters Align 1 is simply set
  // again, while from 201 on Align 0 replaces it.
  const Case cases[] = {
      {0, {"size 16", "Align 1"}, 120},
      {50, {"size 16", "Align 1"}, 120},
      {51, {"size 16"}, 100},
      {100, {"size 16"}, 100},
      {101, {"size 14"}, 80},
      {200, {"size 14"}, 80},
      {201, {"Align 0", "size 12"}, 50},
      {500, {"Align 0", "size 12"}, 50},
      {501, {"Align 0", "size 10"}, 10},
  };
  for (const Case& k : cases) {
    RecordingRenderer r;
    EXPECT_EQ(setUpTitle(r, 40, k.length), k.top) << "length " << k.length;
    Calls expected = common;
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(r.calls, expected) << "length " << k.length;
  }
}

} // namespace
