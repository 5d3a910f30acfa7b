#include "tools/storyboard/scene_picks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace storyboard {
namespace {

// A 1x1 picture whose grey level tells which frame it was.
image::Image frameMark(std::uint8_t n) { return image::blank(1, 1, n); }

std::vector<std::pair<std::int32_t, std::int64_t>> scenesAndFrames(const std::vector<Pick>& picks) {
  std::vector<std::pair<std::int32_t, std::int64_t>> out;
  for (const Pick& p : picks) {
    out.emplace_back(p.scene, p.frame);
    EXPECT_EQ(p.picture.rgb.at(0), static_cast<std::uint8_t>(p.frame))
        << "frame " << p.frame << " has another's picture";
  }
  return out;
}

TEST(ScenePicks, TakesTheFirstMiddleAndLastFrameOfEverySceneOnce) {
  // Scenes of 5, 1, 2, 4 and 3 frames, numbered as the render tool numbers them.
  const std::int32_t scenes[] = {0, 0, 0, 0, 0, 1, 2, 2, 4, 4, 4, 4, 5, 5, 5};
  ScenePicks picks;
  std::uint8_t n = 0;
  for (const std::int32_t scene : scenes) EXPECT_TRUE(picks.frame(scene, frameMark(++n)));
  const std::vector<std::pair<std::int32_t, std::int64_t>> expected = {
      {0, 1}, {0, 3}, {0, 5}, {1, 6}, {2, 7}, {2, 8}, {4, 9}, {4, 10}, {4, 12}, {5, 13}, {5, 14}, {5, 15}};
  EXPECT_EQ(scenesAndFrames(picks.finish()), expected);
}

TEST(ScenePicks, ThePassEndsWhereTheShowLoopsBack) {
  ScenePicks picks;
  std::uint8_t n = 0;
  for (const std::int32_t scene : {6, 7, 7, 8}) EXPECT_TRUE(picks.frame(scene, frameMark(++n)));
  EXPECT_FALSE(picks.frame(6, frameMark(++n))) << "scene 6 again is the next pass";
  EXPECT_FALSE(picks.frame(7, frameMark(++n))) << "nothing is taken after the pass";
  const std::vector<std::pair<std::int32_t, std::int64_t>> expected = {{6, 1}, {7, 2}, {7, 3}, {8, 4}};
  EXPECT_EQ(scenesAndFrames(picks.finish()), expected);
}

TEST(ScenePicks, NoFramesNoPicks) { EXPECT_TRUE(ScenePicks{}.finish().empty()); }

} // namespace
} // namespace storyboard
