// bin/vorlex in real processes on the headless backend, ill-treated: ended by
// SIGTERM at random moments of the show, started again and again while one
// runs, started many times at once, and given command lines a fuzzer makes.
// Every process gets a HOME, XDG_RUNTIME_DIR and TMPDIR of the test's own.

#include "tests/support/child_process.h"
#include "tests/support/forked_child.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_seed.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using apptest::ChildProcess;
using namespace std::chrono_literals;

const std::string kProgram = VORLEX_PROGRAM;
const std::string kFindMainWindow = VORLEX_FIND_MAIN_WINDOW;
constexpr const char* kLostWindowText = "Error - could not find window.";
constexpr const char* kTapToEnd = "tap@300:120,160";

// Limits stretch in the sanitizer build, whose processes start slowly.
std::chrono::milliseconds scaled(std::chrono::milliseconds limit) {
  return forked::sanitizerBuild() ? limit * 10 : limit;
}

// A user's places: the runtime folder (0700), the temp folder and the home.
class UserPlaces {
public:
  UserPlaces() : runtime_(folder_.path() + "/run"), tmp_(folder_.path() + "/tmp") {
    mkdir(runtime_.c_str(), 0700);
    mkdir(tmp_.c_str(), 0700);
  }
  const std::string& runtime() const { return runtime_; }
  const std::string& tmp() const { return tmp_; }

  std::unique_ptr<ChildProcess> start(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& script = "") {
    const std::string log = folder_.path() + "/stderr-" + std::to_string(++started_);
    return std::make_unique<ChildProcess>(program, arguments,
                                          std::map<std::string, std::string>{{"HOME", folder_.path()},
                                                                             {"XDG_RUNTIME_DIR", runtime_},
                                                                             {"TMPDIR", tmp_},
                                                                             {"VORLEX_BACKEND", "headless"},
                                                                             {"VORLEX_HEADLESS_INPUT", script},
                                                                             {"DISPLAY", ""},
                                                                             {"WAYLAND_DISPLAY", ""}},
                                          log);
  }

  // True once a saver of these places answers with its main window.
  bool waitUntilAMainWindowAnswers() {
    const auto until = std::chrono::steady_clock::now() + scaled(5s);
    while (std::chrono::steady_clock::now() < until) {
      if (start(kFindMainWindow, {})->waitFor(scaled(5s)) == 0) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // True once a running saver answers with its main window.
  bool waitUntilRunning(ChildProcess& saver) {
    const auto until = std::chrono::steady_clock::now() + scaled(5s);
    while (std::chrono::steady_clock::now() < until) {
      if (saver.waitFor(0ms)) return false;
      if (start(kFindMainWindow, {})->waitFor(scaled(5s)) == 0) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // What a run leaves in the runtime and temp folders, but the instance lock
  // files: a lock is taken with flock and goes with its process, so the file
  // itself blocks nobody.
  std::vector<std::string> leftOver() const {
    std::vector<std::string> found;
    for (const std::string& place : {runtime_, tmp_}) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(place, ignored)) {
        const bool lockFile = entry.is_regular_file() && entry.path().filename().string().ends_with(".lock");
        if (!lockFile) found.push_back(entry.path().string());
      }
    }
    return found;
  }

  // A start after the others have ended runs as the first: no lost-window box.
  void expectAFreshStartRuns() {
    auto next = start(kProgram, {"/s"}, kTapToEnd);
    EXPECT_EQ(next->waitFor(scaled(5s)), 0) << next->standardError();
    EXPECT_EQ(next->standardError().find(kLostWindowText), std::string::npos) << next->standardError();
  }

private:
  apptest::TemporaryFolder folder_;
  std::string runtime_;
  std::string tmp_;
  int started_ = 0;
};

std::string joined(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) line += (i > 0 ? " " : "") + arguments[i];
  return line;
}

TEST(Sigterm, atRandomMomentsEndsTheSaverWithZeroAndLeavesNothingThatBlocks) {
  const unsigned seed = apptest::testSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // At once, and anywhere in the opening: its darkening, titles, first fades
  // and its frame run, whose frames load pictures.
  std::uniform_int_distribution<int> afterMs(0, 10000);
  for (int run = 0; run < 5; ++run) {
    UserPlaces places;
    auto saver = places.start(kProgram, {"/s"});
    ASSERT_TRUE(places.waitUntilRunning(*saver)) << saver->standardError();
    const int wait = run == 0 ? 0 : afterMs(random);
    SCOPED_TRACE("SIGTERM " + std::to_string(wait) + " ms after the main window was found");
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    saver->signal(SIGTERM);
    EXPECT_EQ(saver->waitFor(scaled(5s)), 0) << saver->standardError();
    EXPECT_EQ(places.leftOver(), std::vector<std::string>{}) << "no private directory, no socket";
    places.expectAFreshStartRuns();
  }
}

TEST(SecondStarts, twentyWhileOneRunsEachEndWithOneWithinASecond) {
  UserPlaces places;
  auto first = places.start(kProgram, {"/s"});
  ASSERT_TRUE(places.waitUntilRunning(*first)) << first->standardError();
  const std::vector<std::vector<std::string>> lines = {{"/s"}, {"/c"}, {}, {"/x"}, {"/s", "x"}};
  for (int i = 0; i < 20; ++i) {
    const auto& arguments = lines[static_cast<std::size_t>(i) % lines.size()];
    SCOPED_TRACE("start " + std::to_string(i + 1) + ": \"" + joined(arguments) + "\"");
    const auto started = std::chrono::steady_clock::now();
    auto second = places.start(kProgram, arguments);
    EXPECT_EQ(second->waitFor(scaled(1s)), 1) << second->standardError();
    EXPECT_LT(std::chrono::steady_clock::now() - started, scaled(1s));
  }
  EXPECT_FALSE(first->waitFor(0ms)) << "the running saver goes on";
  first->signal(SIGTERM);
  EXPECT_EQ(first->waitFor(scaled(5s)), 0) << first->standardError();
}

TEST(SimultaneousStarts, twentyAtOnceNoneCrashesOrHangsAndAStartRunsAfterwards) {
  UserPlaces places;
  std::vector<std::unique_ptr<ChildProcess>> starts;
  for (int i = 0; i < 20; ++i) starts.push_back(places.start(kProgram, {"/s"}));
  // Each either finds another running and ends with 1, or runs the show (one
  // that found the claim taken but no window yet says so and runs too). Once
  // one shows its main window, the others have decided when none has ended
  // for a moment.
  ASSERT_TRUE(places.waitUntilAMainWindowAnswers()) << "none of them runs the show";
  const auto ended = [&] {
    return std::count_if(starts.begin(), starts.end(),
                         [](auto& process) { return process->waitFor(0ms).has_value(); });
  };
  const auto until = std::chrono::steady_clock::now() + scaled(10s);
  for (auto [before, quiet] = std::pair{ended(), 0}; quiet < 6 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(50ms);
    const auto now = ended();
    quiet = now == before ? quiet + 1 : 0;
    before = now;
  }
  int running = 0;
  for (auto& process : starts) {
    if (!process->waitFor(0ms)) {
      ++running;
      process->signal(SIGTERM);
    }
  }
  EXPECT_GE(running, 1) << "one of them runs the show";
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const auto code = starts[i]->waitFor(scaled(5s));
    ASSERT_TRUE(code.has_value()) << "start " << i << " hangs";
    EXPECT_TRUE(*code == 0 || *code == 1) << "start " << i << " ended with " << *code << "\n"
                                          << starts[i]->standardError();
  }
  EXPECT_EQ(places.leftOver(), std::vector<std::string>{});
  places.expectAFreshStartRuns();
}

// Command lines: random bytes (no zero byte: the shell cannot pass one),
// invalid UTF-8 among them, in one to three arguments, and the near misses
// that matter. Only the whole line "/s" or "/c" starts a mode.
std::vector<std::vector<std::string>> fuzzedCommandLines(unsigned seed, int count) {
  std::vector<std::vector<std::string>> lines = {{"/s"},
                                                 {"/c"},
                                                 {"/s\xff"},
                                                 {"/\xc1\xb3"},
                                                 {"\xc0\xafs"},
                                                 {"/s\xed\xa0\x80"},
                                                 {"\xef\xbb\xbf/s"},
                                                 {"/c\xef\xbb\xbf"},
                                                 {"/\xef\xbd\x93"},
                                                 {"/s\xc2\xa0"},
                                                 {"/", "s"},
                                                 {"", "/c"}};
  std::mt19937 random(seed);
  const std::string likely = "/sc SC-\t";
  std::uniform_int_distribution<int> parts(1, 3), length(0, 5), pick(0, 9), anyByte(1, 255);
  std::uniform_int_distribution<std::size_t> fromLikely(0, likely.size() - 1);
  while (static_cast<int>(lines.size()) < count) {
    std::vector<std::string> arguments(static_cast<std::size_t>(parts(random)));
    for (std::string& argument : arguments) {
      const int n = length(random);
      for (int k = 0; k < n; ++k) {
        const int kind = pick(random);
        argument += kind < 6 ? likely[fromLikely(random)] : static_cast<char>(anyByte(random));
      }
    }
    lines.push_back(arguments);
  }
  return lines;
}

TEST(CommandLines, fromAFuzzerOnlyTheTwoSwitchesStartAndTheRestEndWith16Silently) {
  const unsigned seed = apptest::testSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  const auto lines = fuzzedCommandLines(seed, 120);
  constexpr std::size_t kAtOnce = 8; // each in places of its own, so none meets another
  for (std::size_t from = 0; from < lines.size(); from += kAtOnce) {
    std::vector<std::unique_ptr<UserPlaces>> places;
    std::vector<std::unique_ptr<ChildProcess>> processes;
    for (std::size_t i = from; i < std::min(lines.size(), from + kAtOnce); ++i) {
      places.push_back(std::make_unique<UserPlaces>());
      processes.push_back(places.back()->start(kProgram, lines[i], "close@200"));
    }
    for (std::size_t k = 0; k < processes.size(); ++k) {
      const auto& arguments = lines[from + k];
      std::string shown;
      for (unsigned char c : joined(arguments)) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(escaped);
      }
      SCOPED_TRACE("command line \"" + shown + "\"");
      const std::string line = joined(arguments);
      const bool isSwitch = line == "/s" || line == "/c";
      const auto code = processes[k]->waitFor(scaled(5s));
      ASSERT_TRUE(code.has_value()) << "hangs";
      EXPECT_EQ(*code, isSwitch ? 0 : 16) << processes[k]->standardError();
      if (!isSwitch) {
        EXPECT_EQ(processes[k]->standardError(), "") << "no window, no message";
        EXPECT_EQ(places[k]->leftOver(), std::vector<std::string>{});
      }
    }
  }
}

} // namespace
