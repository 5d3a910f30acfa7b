#include "tools/storyboard/scene_picks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace storyboard {
namespace {

// A 1x1 picture whose grey level is its light.
image::Image grey(std::uint8_t level) { return image::blank(1, 1, level); }

struct Frame {
  std::int32_t scene; // as the frame ends
  std::uint8_t light;
};

std::vector<Pick> pick(const std::vector<Frame>& frames) {
  ScenePicks picks;
  for (const Frame& f : frames) EXPECT_TRUE(picks.frame(f.scene, grey(f.light)));
  return picks.finish();
}

std::vector<std::int64_t> framesOf(const std::vector<Pick>& picks) {
  std::vector<std::int64_t> out;
  for (const Pick& p : picks) out.push_back(p.frame);
  return out;
}

// Scenes of the script, each picked by what it does.
TEST(ScenePicks, EachKindOfSceneShowsTheFramesThatShowItBest) {
  // The opening (0) darkens the home page: its first frame.
  // A title (1): its brightest frame.
  const auto titles = pick({{0, 200}, {0, 100}, {1, 0}, {1, 90}, {1, 160}, {1, 40}});
  EXPECT_EQ(framesOf(titles), (std::vector<std::int64_t>{1, 5}));
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].label, "opening\n1 in 1-2");
  EXPECT_EQ(titles[1].label, "title\n5 in 3-6");

  // A pan (7): first, middle and last lit frame; the wait (8) after it nothing;
  // the fade in of 334 (9) its brightest, the fade out of the same (10) none.
  const auto scenes = pick({{7, 0},
                            {7, 50},
                            {7, 60},
                            {7, 70},
                            {7, 80},
                            {7, 90},
                            {7, 0},
                            {8, 0},
                            {8, 0},
                            {9, 20},
                            {9, 120},
                            {10, 120},
                            {10, 30},
                            {10, 0}});
  EXPECT_EQ(framesOf(scenes), (std::vector<std::int64_t>{2, 4, 6, 11}));
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[0].label, "pan 328\n2 in 1-7");
  EXPECT_EQ(scenes[3].label, "fade in 334\n11 in 10-11");
  EXPECT_EQ(scenes[3].picture.rgb.at(0), 120) << "the frame's own picture";
}

TEST(ScenePicks, AClipShowsKeyDrawingsEvenlyThroughIt) {
  // The runner (41): three drawings from the middles of its thirds, never its
  // dark ends; a long clip (the title sequence, 46) up to six.
  std::vector<Frame> runner;
  for (int i = 0; i < 30; ++i) runner.push_back({41, static_cast<std::uint8_t>(i + 1)});
  EXPECT_EQ(framesOf(pick(runner)), (std::vector<std::int64_t>{6, 16, 26}));
  EXPECT_EQ(pick(runner).front().label, "clip 306-324\n6 in 1-30");

  std::vector<Frame> sequence;
  for (int i = 0; i < 240; ++i) sequence.push_back({46, 100});
  EXPECT_EQ(framesOf(pick(sequence)), (std::vector<std::int64_t>{21, 61, 101, 141, 181, 221}));
}

TEST(ScenePicks, ThePassEndsWhereTheShowLoopsBack) {
  ScenePicks picks;
  for (const std::int32_t scene : {6, 7, 7, 8}) EXPECT_TRUE(picks.frame(scene, grey(90)));
  EXPECT_FALSE(picks.frame(6, grey(90))) << "scene 6 again is the next pass";
  EXPECT_FALSE(picks.frame(7, grey(90))) << "nothing is taken after the pass";
  // The light burst's one frame, the pan's two.
  EXPECT_EQ(framesOf(picks.finish()), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(ScenePicks, NoFramesNoPicks) { EXPECT_TRUE(ScenePicks{}.finish().empty()); }

} // namespace
} // namespace storyboard
