// No private directory can be made: the temporary file of every picture load
// has nowhere to go, so no picture loads, and the show goes on as it does for
// a missing picture: black, held in the first picture scene, until it is
// closed the normal way.

#include "platform/files/files.h"
#include "platform/gdi/wiring.h"
#include "tests/support/forked_child.h"
#include "tests/support/saver_run.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The opening: the snapshot darkens (0), two titles (1, 2), then scene 3
// fades in the first picture.
constexpr std::int32_t kFirstPictureScene = 3;
constexpr int kFramesHeld = 200;

struct NoPlace {
  const char* name;
  bool runtimeFolderSet; // XDG_RUNTIME_DIR names a read-only folder of the user's; else unset
};

class NoPrivateDirectory : public ::testing::TestWithParam<NoPlace> {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorlex-noplace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Both read-only, and the runtime folder the user's own as a real one is.
    for (const char* name : {"run", "tmp"}) {
      const fs::path folder = root_ / name;
      fs::create_directory(folder);
      if (geteuid() == 0) {
        EXPECT_EQ(chown(folder.c_str(), forked::nobodyUid(), forked::nobodyGid()), 0);
      }
      chmod(folder.c_str(), 0500);
    }
    chmod(root_.c_str(), 0755);
  }
  void TearDown() override {
    std::error_code ignored;
    for (const char* name : {"run", "tmp"}) fs::permissions(root_ / name, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
};

TEST_P(NoPrivateDirectory, theShowHoldsBlackInTheFirstPictureSceneAndEndsNormally) {
  const NoPlace& place = GetParam();
  const fs::path runtime = root_ / "run";
  const fs::path tmp = root_ / "tmp";
  const forked::ChildResult child = forked::runInChild(
      [&] {
        if (!forked::dropRootInChild()) return forked::kCannotSetUp;
        if (place.runtimeFolderSet) {
          setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        } else {
          unsetenv("XDG_RUNTIME_DIR");
        }
        setenv("TMPDIR", tmp.c_str(), 1);
        if (files::privateDirectory()) return 2; // the folders are not read-only for this user
        int held = 0;
        bool blackWhileHeld = true;
        const std::int32_t code = saver_test::runSaver([&](std::int32_t scene) {
          if (scene > kFirstPictureScene) return false;
          if (scene == kFirstPictureScene) {
            const auto screen = gdi::device::screen();
            for (std::int32_t i = 0; i < screen.width * screen.height; ++i) {
              blackWhileHeld = blackWhileHeld && screen.pixels[i] == 0;
            }
            ++held;
          }
          return held < kFramesHeld;
        });
        if (held < kFramesHeld) return 3; // it left the scene, or never came to it
        if (!blackWhileHeld) return 4;
        return code == 0 ? 0 : 5;
      },
      120s);
  if (child.exited && child.code == forked::kCannotSetUp) {
    GTEST_SKIP() << "running as root, and the child cannot take on the user nobody: "
                    "root writes into read-only folders, so there is nothing to test";
  }
  ASSERT_FALSE(child.timedOut) << child.standardError;
  EXPECT_EQ(child.signal, 0) << child.standardError;
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.code, 0) << "2: the folders could be written; 3: not held in scene 3; "
                              "4: not black; 5: the run did not end with 0\n"
                           << child.standardError;
  std::error_code ignored;
  EXPECT_TRUE(fs::is_empty(runtime, ignored));
  EXPECT_TRUE(fs::is_empty(tmp, ignored));
}

INSTANTIATE_TEST_SUITE_P(Places, NoPrivateDirectory,
                         ::testing::Values(NoPlace{"runtimeFolderAndTempFolderReadOnly", true},
                                           NoPlace{"noRuntimeFolderAndTempFolderReadOnly", false}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
