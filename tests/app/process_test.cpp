// bin/vorlex in real processes on the headless backend: exit codes, a start
// after an ended or killed run, the lost-window box, and the closing signals.
// Every test gives its processes a HOME and XDG_RUNTIME_DIR of its own.

#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <memory>
#include <thread>

namespace {

using apptest::ChildProcess;
using apptest::TemporaryFolder;
using namespace std::chrono_literals;

// The paths of the program and its two helpers come from macros that the build has to define as
// strings.
const std::string kProgram = VORLEX_PROGRAM;
const std::string kFindMainWindow = VORLEX_FIND_MAIN_WINDOW;
const std::string kHoldInstance = VORLEX_HOLD_INSTANCE;

// Real time, not the device's virtual time. It bounds single waits for a child as well as the
// polling loops below.
constexpr auto kExitLimit = 20s; // generous: the sanitizer build is slow
constexpr const char* kTapToEnd = "tap@300:120,160";
// Must match the program's output to the letter. Two tests check that it is absent and would pass
// unnoticed after a change of wording; aClaimWithoutAMainWindowShowsTheBoxOnceThenTheModeStarts
// requires it and would fail.
constexpr const char* kLostWindowText = "Error - could not find window.";

class Program : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    runtime_ = folder_.path() + "/run";
    // The XDG rules ask for a runtime directory that only its owner can enter, hence mode 0700.
    ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
  }

  std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& script = "") {
    // The counter gives each child its own log: stderr-1, stderr-2 and so on. A search in one
    // child's output thus never finds text from an earlier one; the probes of waitUntilRunning use
    // up numbers too.
    const std::string log = folder_.path() + "/stderr-" + std::to_string(++started_);
    auto child =
        std::make_unique<ChildProcess>(program, arguments,
                                       std::map<std::string, std::string>{{"HOME", folder_.path()},
                                                                          {"XDG_RUNTIME_DIR", runtime_},
                                                                          {"TMPDIR", folder_.path()},
                                                                          {"VORLEX_BACKEND", "headless"},
                                                                          {"VORLEX_HEADLESS_INPUT", script},
                                                                          {"DISPLAY", ""},
                                                                          {"WAYLAND_DISPLAY", ""}},
                                       log);
    // An EXPECT because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(child->started());
    return child;
  }

  // Without a script the child gets no input, so a saver started that way keeps running until a
  // signal ends it.
  std::unique_ptr<ChildProcess> vorlex(const std::vector<std::string>& arguments, const std::string& script = "") {
    return start(kProgram, arguments, script);
  }

  // True once the running instance answers with its main window, as a second
  // start would find it; false when `child` ended first or it took too long.
  bool waitUntilRunning(ChildProcess& child) {
    const auto until = std::chrono::steady_clock::now() + kExitLimit;
    while (std::chrono::steady_clock::now() < until) {
      if (child.waitFor(0ms)) return false;
      // Each probe is a process of its own and exits 0 once the main window is found. A probe that
      // times out gives an empty result, which does not equal 0. One started just before the
      // deadline may still use its own full limit, so the whole wait can approach 40 seconds.
      if (start(kFindMainWindow, {})->waitFor(kExitLimit) == 0) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

private:
  // gtest builds a new fixture object for each test, so the folder, the runtime directory inside
  // it and the log counter are not shared between tests.
  TemporaryFolder folder_;
  std::string runtime_;
  int started_ = 0;
};

// One command line and the exit code it must give. Blanks come from empty arguments: {"/s", ""}
// joins to "/s " and {"", "/s"} to " /s".
struct Line {
  const char* name;
  std::vector<std::string> arguments; // joined by single spaces into the command line
  int exitCode;
  const char* script = "";
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Line. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

class ExitCode : public Program, public ::testing::WithParamInterface<Line> {};

TEST_P(ExitCode, ofTheCommandLine) {
  const Line& line = GetParam();
  auto child = vorlex(line.arguments, line.script);
  // waitFor gives no value when the limit runs out, and no value equals none of the codes, so a
  // hanging child fails here as well.
  EXPECT_EQ(child->waitFor(kExitLimit), line.exitCode) << child->standardError();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ExitCode,
                         ::testing::Values(Line{"saver", {"/s"}, 0, kTapToEnd},
                                           // A tap on the about page does not end the run; closing does.
                                           Line{"about", {"/c"}, 0, "tap@200:120,170;close@400"},
                                           Line{"empty", {}, 16}, Line{"capitalS", {"/S"}, 16},
                                           Line{"capitalC", {"/C"}, 16}, Line{"trailingBlank", {"/s", ""}, 16},
                                           Line{"leadingBlank", {"", "/s"}, 16}, Line{"minus", {"-s"}, 16},
                                           Line{"argumentAfter", {"/s", "x"}, 16},
                                           Line{"twoSwitches", {"/sc"}, 16}, Line{"doubleSlash", {"//s"}, 16},
                                           Line{"preview", {"/p", "123"}, 16},
                                           Line{"long", {std::string(100000, 's')}, 16}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Program, aStartAfterTheFirstEndedRunsAsTheFirst) {
  auto first = vorlex({"/s"}, kTapToEnd);
  ASSERT_EQ(first->waitFor(kExitLimit), 0);
  auto next = vorlex({"/s"}, kTapToEnd);
  EXPECT_EQ(next->waitFor(kExitLimit), 0);
  // The exit code is not enough: a run that shows the box also ends with 0, as the claim test
  // below demonstrates.
  EXPECT_EQ(next->standardError().find(kLostWindowText), std::string::npos);
}

TEST_F(Program, aStartAfterTheFirstWasKilledRunsAsTheFirst) {
  auto first = vorlex({"/s"});
  // A kill before the first run has its claim and main window would leave nothing behind to test.
  ASSERT_TRUE(waitUntilRunning(*first));
  first->signal(SIGKILL);
  // A child ended by a signal is reported as 128 plus the signal's number, here 128 + 9 = 137.
  // SIGKILL cannot be caught, so the first run had no chance to clean up.
  ASSERT_EQ(first->waitFor(kExitLimit), 128 + SIGKILL);
  auto next = vorlex({"/s"}, kTapToEnd);
  EXPECT_EQ(next->waitFor(kExitLimit), 0);
  EXPECT_EQ(next->standardError().find(kLostWindowText), std::string::npos);
}

TEST_F(Program, aClaimWithoutAMainWindowShowsTheBoxOnceThenTheModeStarts) {
  auto holder = start(kHoldInstance, {});
  const auto until = std::chrono::steady_clock::now() + kExitLimit;
  // Ends on the claim text, on the deadline or when the holder exits. The ASSERT after the loop
  // reads the log again to tell the first case from the other two.
  while (holder->standardError().find("claimed") == std::string::npos &&
         std::chrono::steady_clock::now() < until && !holder->waitFor(0ms)) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(holder->standardError().find("claimed"), std::string::npos);

  auto saver = vorlex({"/s"}, kTapToEnd);
  EXPECT_EQ(saver->waitFor(kExitLimit), 0);
  const std::string said = saver->standardError();
  const std::size_t at = said.find(kLostWindowText);
  ASSERT_NE(at, std::string::npos) << said;
  // Searching on from one character past the first hit finds a second box if there was one.
  EXPECT_EQ(said.find(kLostWindowText, at + 1), std::string::npos) << said;
}

class ClosingSignal : public Program, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingSignal, endsARunningSaverWithZero) {
  auto saver = vorlex({"/s"});
  ASSERT_TRUE(waitUntilRunning(*saver));
  saver->signal(GetParam());
  // Death by the signal itself would read as 128 plus its number, 143 for SIGTERM, so 0 shows that
  // the run ended by its own exit.
  EXPECT_EQ(saver->waitFor(kExitLimit), 0) << saver->standardError();
}

// sigabbrev_np is a GNU extension that gives "TERM", "INT" and "HUP", which are valid as gtest
// name suffixes.
INSTANTIATE_TEST_SUITE_P(Signals, ClosingSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& test) { return std::string(sigabbrev_np(test.param)); });

} // namespace
