// A hundred passes of the show's loop in this process, in virtual time on the
// headless device: at the start of every pass the saver holds exactly what it
// held at the start of the first one, graphics objects, heap and open files.
// One pass before them warms what is meant to stay (the text renderer keeps
// the glyphs of the loop's titles once it has drawn them).

#include "app/canvas.h"
#include "app/entry.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/comdll/device.h"
#include "platform/device/device.h"
#include "platform/wm/device.h"
#include "platform/wm/wm.h"
#include "show/state/show_state.h"
#include "tests/soak/resource_counts.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPasses = 100;
constexpr std::size_t kWarmingPasses = 1;
constexpr std::int32_t kFirstLoopScene = 6;

// The private files go to a folder of the test's own.
class PrivateRuntimeFolder {
public:
  PrivateRuntimeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlex-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
  }
  ~PrivateRuntimeFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
  std::string path_;
};

TEST(LongRun, aHundredPassesOfTheLoopHoldNoMoreAtTheEndThanAtTheStart) {
  const PrivateRuntimeFolder folder;
  comdll::device::setInstanceScope("soak-" + std::to_string(getpid()));
  backend::headless::HeadlessBackend host({.virtualTime = true});
  const device::Session session = device::start(host);

  // Filled in place: the hook allocates nothing while it counts.
  std::vector<soak::ResourceCounts> atPassStart;
  atPassStart.reserve(kWarmingPasses + kPasses + 1);
  std::int32_t previousScene = sceneNumber;
  bool stopping = false;
  wm::device::setPaintHook([&](wm::Hwnd window) {
    if (stopping || wm::getWindowId(window) != kCanvasIdentifier) return;
    const std::int32_t scene = sceneNumber;
    const bool passBegins = scene == kFirstLoopScene && previousScene != kFirstLoopScene;
    previousScene = scene;
    if (!passBegins) return;
    atPassStart.push_back(soak::countResources());
    if (atPassStart.size() > kWarmingPasses + kPasses) { // the next pass's start ends the last
      stopping = true;
      backend::Event close;
      close.type = backend::Event::Type::close;
      host.inject(close);
    }
  });
  const std::int32_t code = vorlexEntry(dev::kModuleInstance, 0, u"/s", 1);
  wm::device::setPaintHook(nullptr);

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
