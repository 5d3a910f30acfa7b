// bin/vorlex-xscreensaver on a private X server: it plays the show where it
// is told to, input does not end it, SIGTERM and SIGINT end it, and it dies of them.

#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

class XScreenSaverProgram : public testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xwd", "xdotool", "xlogo"}) {
      if (!xtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("XSCREENSAVER_WINDOW");
    display_ = xtest::VirtualDisplay::start(xtest::kHostWidth, xtest::kHostHeight);
    ASSERT_TRUE(display_) << "Xvfb did not start";
  }

  static std::unique_ptr<xtest::Child> start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VORLEX_XSCREENSAVER);
    return xtest::Child::spawn(arguments, -1, false);
  }

  // The first window of class `name`, waiting for it to be made.
  static std::string windowOfClass(const std::string& name) {
    for (int i = 0; i < 250; ++i) {
      if (const auto found = xtest::capture({"xdotool", "search", "--class", name}); found && !found->empty())
        return found->substr(0, found->find('\n'));
      std::this_thread::sleep_for(20ms);
    }
    return {};
  }

  std::unique_ptr<xtest::VirtualDisplay> display_;
};

TEST_F(XScreenSaverProgram, PlaysOnTheRootWindowUntilSigterm) {
  auto saver = start({"-root"});
  ASSERT_TRUE(saver);
  // The show starts from the darkened home page, then titles come up: wait
  // for something lit inside the screen's place, and nothing outside it.
  bool lit = false;
  bool outsideBlack = true;
  for (int attempt = 0; attempt < 100 && !lit; ++attempt) {
    std::this_thread::sleep_for(100ms);
    const auto shot = xtest::screenshot();
    ASSERT_TRUE(shot);
    for (int y = 0; y < shot->height; ++y) {
      for (int x = 0; x < shot->width; ++x) {
        if (shot->at(x, y) == 0) continue;
        const bool inside = x >= xtest::kScreenLeft && x < xtest::kScreenRight && y >= xtest::kScreenTop &&
                            y < xtest::kScreenBottom;
        if (inside)
          lit = true;
        else
          outsideBlack = false;
      }
    }
  }
  EXPECT_TRUE(lit) << "nothing of the show appeared in ten seconds";
  EXPECT_TRUE(outsideBlack);
  ASSERT_FALSE(saver->waitExit(0ms)) << "ended by itself";

  saver->signal(SIGTERM);
  EXPECT_EQ(saver->waitExit(10s), 128 + SIGTERM); // dead of it, as XScreenSaver expects
}

TEST_F(XScreenSaverProgram, InputDoesNotEndTheShowButSigintDoes) {
  auto saver = start({});
  ASSERT_TRUE(saver);
  const std::string window = windowOfClass("vorlex-xscreensaver");
  ASSERT_FALSE(window.empty());
  auto other = xtest::Child::spawn({"xlogo", "-geometry", "100x100+0+0"});
  ASSERT_TRUE(other);
  const std::string otherWindow = windowOfClass("xlogo");
  ASSERT_FALSE(otherWindow.empty());

  // Taps, keys, and the focus going to another window and back.
  ASSERT_EQ(xtest::run({"xdotool", "windowfocus", "--sync", window,      "mousemove",   "512",    "384",
                        "click",   "1",           "click",  "3",         "key",         "space",  "key",
                        "Escape",  "windowfocus", "--sync", otherWindow, "windowfocus", "--sync", window}),
            0);
  std::this_thread::sleep_for(1s);
  ASSERT_FALSE(saver->waitExit(0ms)) << "the show ended on input";

  saver->signal(SIGINT);
  EXPECT_EQ(saver->waitExit(10s), 128 + SIGINT);
}

TEST_F(XScreenSaverProgram, DrawsIntoTheGivenWindowAndEndsWhenItGoes) {
  auto host = xtest::Child::spawn({"xlogo", "-geometry", "300x200+0+0"});
  ASSERT_TRUE(host);
  const std::string window = windowOfClass("xlogo");
  ASSERT_FALSE(window.empty());
  setenv("XSCREENSAVER_WINDOW", window.c_str(), 1);
  auto saver = start({"-root"});
  unsetenv("XSCREENSAVER_WINDOW");
  ASSERT_TRUE(saver);
  std::this_thread::sleep_for(1s);
  ASSERT_FALSE(saver->waitExit(0ms));
  // Not on the root window: the screen's place there stays black.
  const auto shot = xtest::screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->at(xtest::kScreenLeft + 240, xtest::kScreenTop + 320), 0u);

  host->signal(SIGKILL);
  EXPECT_EQ(saver->waitExit(10s), 0);
}

TEST_F(XScreenSaverProgram, AWrongCommandLineEndsWithTwoAndAnUnusableWindowWithOne) {
  struct Case {
    std::vector<std::string> arguments;
    int code;
  };
  const Case cases[] = {
      {{"-window-id", "zork"}, 2},
      {{"-bogus"}, 2},
      {{"-display"}, 2},
      {{"-window-id", "0x3fffff01"}, 1},
  };
  for (const Case& c : cases) {
    auto saver = start(c.arguments);
    ASSERT_TRUE(saver);
    EXPECT_EQ(saver->waitExit(10s), c.code) << c.arguments.back();
  }
  auto help = start({"-help"});
  ASSERT_TRUE(help);
  EXPECT_EQ(help->waitExit(10s), 0);
}

} // namespace
