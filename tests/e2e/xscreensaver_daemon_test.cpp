// bin/vorlex-xscreensaver under Debian's own XScreenSaver daemon, as a user
// without privileges (the daemon runs no programs as root), on an Xvfb of the
// test's own: blanked and unblanked again and again, by command and by a key,
// cycled, and run as the settings panel's preview runs it. Every run ends
// as XScreenSaver expects, dead of the SIGTERM it was sent, says nothing of X
// errors, and leaves no process and no file.

#include "tests/support/child_process.h"
#include "tests/support/unprivileged_user.h"
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How every run ends: dead of the SIGTERM the host sends, as the recorder
// between them writes it down (128 + the signal).
const std::string kEndedBySigterm = std::to_string(128 + SIGTERM);

// Limits for a busy machine; everything is polled, so a fast one waits little.
constexpr auto kStartLimit = 20s;
constexpr auto kEndLimit = 10s;

const std::string kHack = VORLEX_E2E_XSCREENSAVER;
const std::string kRecorder = VORLEX_E2E_EXIT_RECORDER;
const std::string kXWindow = VORLEX_E2E_X_WINDOW;

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

std::vector<std::string> leftBehind(const std::string& folder) {
  return apptest::UnprivilegedUser::filesIn(folder);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "nothing" : text;
}

class XScreenSaverDaemon : public testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xscreensaver", "xscreensaver-command"}) {
      ASSERT_TRUE(xtest::onPath(tool)) << tool << " is not installed (tools/setup installs it)";
    }
    std::string why;
    user_ = apptest::UnprivilegedUser::make(why);
    ASSERT_TRUE(user_) << "no unprivileged user to run XScreenSaver as: " << why;
    display_ = xtest::VirtualDisplay::start(1024, 768);
    ASSERT_TRUE(display_) << "Xvfb did not start";
    hack_ = user_->copyProgram(kHack);
    const std::string recorder = user_->copyProgram(kRecorder);
    ASSERT_FALSE(hack_.empty() || recorder.empty());
    statusFile_ = user_->home() + "/statuses";
    ASSERT_TRUE(user_->writeHomeFile("statuses", ""));
    // One program, never changed by the daemon itself, nothing in between.
    ASSERT_TRUE(user_->writeHomeFile(".xscreensaver", "mode: one\n"
                                                      "selected: 0\n"
                                                      "timeout: 1:00:00\n"
                                                      "cycle: 1:00:00\n"
                                                      "lock: False\n"
                                                      "fade: False\n"
                                                      "unfade: False\n"
                                                      "splash: False\n"
                                                      "dpmsEnabled: False\n"
                                                      "programs: " +
                                                          recorder + " " + statusFile_ + " " + hack_ +
                                                          " -root \\n\n"));
    daemon_ = user_->start({which("xscreensaver"), "-no-splash", "-verbose"}, x(), "daemon.log");
    ASSERT_TRUE(daemon_->started());
    ASSERT_TRUE(eventually([&] { return command("-version") == 0; }, kStartLimit)) << daemonLog();
  }

  void TearDown() override {
    if (daemon_ && daemon_->started()) {
      command("-exit");
      if (!daemon_->waitFor(kEndLimit)) daemon_->signal(SIGTERM);
      daemon_->waitFor(kEndLimit);
    }
    // Whatever happened, no copy of the program outlives the test.
    if (!hack_.empty()) {
      for (const pid_t pid : apptest::UnprivilegedUser::processesRunning(hack_)) kill(pid, SIGKILL);
    }
  }

  static std::string which(const std::string& tool) {
    const auto path = xtest::capture({"sh", "-c", "command -v " + tool});
    return path ? path->substr(0, path->find('\n')) : tool;
  }

  std::map<std::string, std::string> x() const { return {{"DISPLAY", display_->name()}}; }

  int command(const std::string& what) const {
    return user_->run({which("xscreensaver-command"), what}, x(), kEndLimit);
  }

  std::string daemonLog() const { return readFile(user_->logDir() + "/daemon.log"); }
  std::vector<std::string> statuses() const { return lines(readFile(statusFile_)); }
  std::size_t running() const { return apptest::UnprivilegedUser::processesRunning(hack_).size(); }

  // Blanks (by `how`), waits for the program to run and for `stay`, then
  // unblanks (by `end`) and waits for it to have ended and been written down.
  void blankAndUnblank(const std::function<void()>& end, std::chrono::milliseconds stay) {
    const std::size_t before = statuses().size();
    ASSERT_EQ(command("-activate"), 0);
    ASSERT_TRUE(eventually([&] { return running() == 1; }, kStartLimit)) << daemonLog();
    std::this_thread::sleep_for(stay);
    end();
    ASSERT_TRUE(eventually([&] { return running() == 0 && statuses().size() == before + 1; }, kEndLimit))
        << "the program is still running, or its end was not written down\n"
        << daemonLog();
  }

  void expectCleanRuns(std::size_t count) {
    EXPECT_EQ(statuses(), std::vector<std::string>(count, kEndedBySigterm)) << daemonLog();
    const std::string log = daemonLog();
    EXPECT_EQ(log.find("abnormally"), std::string::npos) << log;
    EXPECT_EQ(log.find("X Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("vorlex:"), std::string::npos) << log;
    EXPECT_EQ(running(), 0u);
    EXPECT_TRUE(leftBehind(user_->runtimeDir()).empty()) << joined(leftBehind(user_->runtimeDir()));
    EXPECT_TRUE(leftBehind(user_->tempDir()).empty()) << joined(leftBehind(user_->tempDir()));
  }

  std::unique_ptr<apptest::UnprivilegedUser> user_;
  std::unique_ptr<xtest::VirtualDisplay> display_;
  std::unique_ptr<apptest::ChildProcess> daemon_;
  std::string hack_;
  std::string statusFile_;
};

TEST_F(XScreenSaverDaemon, TenBlanksEachEndBySigtermAndLeaveNothing) {
  // The daemon ends the program at every moment of its life, from the first
  // (while the system is still loading it) to well into the show: each blank
  // is cycled once, which the daemon waits for and logs, then unblanked,
  // which it does not wait for.
  const auto normalEnds = [&] { return occurrences(daemonLog(), "exited normally with SIGTERM"); };
  for (int i = 0; i < 10; ++i) {
    const std::size_t before = statuses().size();
    const std::size_t loggedBefore = normalEnds();
    ASSERT_EQ(command("-activate"), 0);
    ASSERT_TRUE(eventually([&] { return running() == 1; }, kStartLimit)) << daemonLog();
    const auto first = apptest::UnprivilegedUser::processesRunning(hack_);
    std::this_thread::sleep_for(std::chrono::milliseconds(i * 150));
    ASSERT_EQ(command("-cycle"), 0);
    ASSERT_TRUE(eventually(
        [&] {
          const auto now = apptest::UnprivilegedUser::processesRunning(hack_);
          return statuses().size() == before + 1 && normalEnds() == loggedBefore + 1 && now.size() == 1 &&
                 now != first;
        },
        kStartLimit))
        << "the cycled run did not end in the daemon's log, or no new one started\n"
        << daemonLog();
    std::this_thread::sleep_for(std::chrono::milliseconds((9 - i) * 150));
    ASSERT_EQ(command("-deactivate"), 0);
    ASSERT_TRUE(eventually([&] { return running() == 0 && statuses().size() == before + 2; }, kEndLimit))
        << "the program is still running, or its end was not written down\n"
        << daemonLog();
  }
  EXPECT_EQ(normalEnds(), 10u) << daemonLog();
  expectCleanRuns(20);
}

TEST_F(XScreenSaverDaemon, AKeyUnblanksAndCycleStartsTheProgramAfresh) {
  // The daemon lets the first moments after blanking pass before input
  // counts: keys until it unblanks.
  blankAndUnblank(
      [&] {
        eventually(
            [&] {
              xtest::run({"xdotool", "key", "space"});
              return running() == 0;
            },
            kEndLimit);
      },
      1s);
  if (HasFatalFailure()) return;

  ASSERT_EQ(command("-activate"), 0);
  ASSERT_TRUE(eventually([&] { return running() == 1; }, kStartLimit)) << daemonLog();
  const auto first = apptest::UnprivilegedUser::processesRunning(hack_);
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(command("-cycle"), 0);
  // The run before has ended and a new one plays.
  ASSERT_TRUE(eventually(
      [&] {
        const auto now = apptest::UnprivilegedUser::processesRunning(hack_);
        return statuses().size() == 2 && now.size() == 1 && now != first;
      },
      kStartLimit))
      << daemonLog();
  std::this_thread::sleep_for(500ms);
  ASSERT_EQ(command("-deactivate"), 0);
  ASSERT_TRUE(eventually([&] { return running() == 0 && statuses().size() == 3; }, kEndLimit)) << daemonLog();
  expectCleanRuns(3);
}

// The settings panel's preview runs the program with -window-id inside a
// window of its own, and kills it when another program is picked or the
// panel closes, its window going at the same moment or just before.
struct PreviewCase {
  const char* name;
  bool windowGoesFirst;
};

class XScreenSaverPreview : public XScreenSaverDaemon, public testing::WithParamInterface<PreviewCase> {};

TEST_P(XScreenSaverPreview, EndsBySigtermWhateverBecameOfItsWindow) {
  const std::string idFile = user_->logDir() + "/window-id";
  auto window = std::make_unique<apptest::ChildProcess>(
      kXWindow, std::vector<std::string>{"320", "240", "10", "10", "000000", idFile}, x(),
      user_->logDir() + "/window.log");
  ASSERT_TRUE(eventually([&] { return !readFile(idFile).empty(); }, kStartLimit));
  const std::string id = lines(readFile(idFile)).at(0);

  auto preview = user_->start({hack_, "-window-id", id}, x(), "preview.log");
  ASSERT_TRUE(eventually([&] { return running() == 1; }, kStartLimit));
  std::this_thread::sleep_for(1s);
  if (GetParam().windowGoesFirst) {
    window->signal(SIGKILL);
    window->waitFor(kEndLimit);
  }
  preview->signal(SIGTERM);
  EXPECT_EQ(preview->waitFor(kEndLimit), 128 + SIGTERM) << preview->standardError();
  EXPECT_EQ(preview->standardError(), "");
  EXPECT_TRUE(leftBehind(user_->runtimeDir()).empty()) << joined(leftBehind(user_->runtimeDir()));
}

INSTANTIATE_TEST_SUITE_P(Windows, XScreenSaverPreview,
                         testing::Values(PreviewCase{"WindowStays", false}, PreviewCase{"WindowGoneFirst", true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
