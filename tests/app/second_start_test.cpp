// A second start of bin/vorlex while this test process runs the saver: the
// second ends with 1 whatever its switch, and brings our main window forward.

#include "app/entry.h"
#include "tests/support/child_process.h"
#include "tests/app/device_fixture.h"

#include <memory>

namespace {

using apptest::CanvasRecorder;
using apptest::ChildProcess;
using apptest::DeviceTest;
using apptest::Frame;
using apptest::TemporaryFolder;
using namespace std::chrono_literals;

const std::string kProgram = VORLEX_PROGRAM;

using ProgramSecondStart = DeviceTest;

TEST_F(ProgramSecondStart, endsWithOneAndBringsTheRunningInstanceForward) {
  // The children inherit this process's private runtime folder, so they see
  // this process's instance claim.
  const TemporaryFolder logs;
  const std::vector<std::string> switches = {"/s", "/c"};
  std::vector<int> codes;
  std::vector<std::uint64_t> raisesBefore;
  std::unique_ptr<ChildProcess> child;
  const auto until = std::chrono::steady_clock::now() + 60s;

  CanvasRecorder recorder(backend(), [&](const std::vector<Frame>& frames) {
    if (frames.size() < 3) return;
    const bool late = std::chrono::steady_clock::now() > until;
    if (child) {
      const auto code = child->waitFor(0ms);
      if (!code && !late) return;
      codes.push_back(code.value_or(-1));
      child.reset();
    }
    // The child has ended: its request to bring us forward is handled first.
    if (!raisesBefore.empty() && backend().raiseCount() == raisesBefore.back() && !late) return;
    if (codes.size() == switches.size() || late) {
      backend().inject(apptest::tapAt(120, 160));
      return;
    }
    raisesBefore.push_back(backend().raiseCount());
    child = std::make_unique<ChildProcess>(
        kProgram, std::vector<std::string>{switches[codes.size()]},
        std::map<std::string, std::string>{{"VORLEX_BACKEND", "headless"}, {"VORLEX_HEADLESS_INPUT", ""}},
        logs.path() + "/stderr");
  });

  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/s", 1), 0);
  EXPECT_EQ(codes, (std::vector<int>{1, 1}));
  ASSERT_EQ(raisesBefore.size(), 2u);
  EXPECT_GT(backend().raiseCount(), raisesBefore[1]);
  EXPECT_TRUE(wm::isWindow(mainWnd));
  EXPECT_EQ(wm::getForegroundWindow(), mainWnd);
}

} // namespace
