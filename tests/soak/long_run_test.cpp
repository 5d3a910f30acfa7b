// A hundred passes of the show's loop in this process, in virtual time on the
// headless device: at the start of every pass the saver holds exactly what it
// held at the start of the first one, graphics objects, heap and open files.
// One pass before them warms what is meant to stay (the text renderer keeps
// the glyphs of the loop's titles once it has drawn them).

#include "show/state/show_state.h"
#include "tests/soak/resource_counts.h"
#include "tests/support/saver_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

namespace {

constexpr std::size_t kPasses = 100;
constexpr std::size_t kWarmingPasses = 1;
constexpr std::int32_t kFirstLoopScene = 6;

TEST(LongRun, aHundredPassesOfTheLoopHoldNoMoreAtTheEndThanAtTheStart) {
  // The private files go to a folder of the test's own.
  const apptest::TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);

  // Filled in place: the watcher allocates nothing while it counts.
  std::vector<soak::ResourceCounts> atPassStart;
  atPassStart.reserve(kWarmingPasses + kPasses + 1);
  std::int32_t previousScene = sceneNumber;
  const std::int32_t code = saver_test::runSaver([&](std::int32_t scene) {
    const bool passBegins = scene == kFirstLoopScene && previousScene != kFirstLoopScene;
    previousScene = scene;
    if (!passBegins) return true;
    atPassStart.push_back(soak::countResources());
    return atPassStart.size() <= kWarmingPasses + kPasses; // the next pass's start ends the last
  });

  EXPECT_EQ(code, 0);
  ASSERT_EQ(atPassStart.size(), kWarmingPasses + kPasses + 1) << "the show did not play its passes";
  const soak::ResourceCounts& first = atPassStart[kWarmingPasses];
  EXPECT_GT(first.graphicsObjects, 0u); // the screen snapshot at least: the counts see the saver
  for (std::size_t pass = 1; pass <= kPasses; ++pass) {
    const soak::ResourceCounts& now = atPassStart[kWarmingPasses + pass];
    ASSERT_EQ(now, first) << "after " << pass << " passes: " << soak::describe(now)
                          << "; at the first: " << soak::describe(first);
  }
}

} // namespace
