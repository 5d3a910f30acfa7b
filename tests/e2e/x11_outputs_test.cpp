// bin/vorlex /s on displays of more than one output, and of a size that
// changes: every screen and every monitor shows the device screen at its own
// whole scale, centred on black, with no desktop pixel left; `xrandr -s`
// re-fits the show of /s and of vorlex-xscreensaver -root; pointer motion
// past a few pixels ends the show as a tap does, a jolt does not; an X server
// lost mid-run ends each program with one line and 17.

#include "tests/e2e/show_pictures.h"
#include "tests/e2e/x11_session.h"

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {
namespace {

// Each root in a colour of its own that the show never has, so a screenshot
// tells a desktop pixel from the show's black.
constexpr const char* kRootColours[] = {"#20a040", "#a02040"};

std::optional<xtest::Image> screenOf(const std::string& display) {
  const auto dump = xtest::capture({"xwd", "-root", "-silent", "-display", display});
  if (!dump) return std::nullopt;
  return xtest::parseXwd(*dump);
}

xtest::Image part(const xtest::Image& whole, int x, int y, int width, int height) {
  xtest::Image cut;
  cut.width = width;
  cut.height = height;
  cut.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) cut.pixels.push_back(whole.at(column, row));
  return cut;
}

// Empty when `shot` shows the device screen at its whole scale, centred, on
// black, with something of the show on it.
std::string showFault(const xtest::Image& shot) {
  const auto view = DeviceView::of(shot);
  if (!view) return "smaller than the device screen";
  if (std::string fault = view->scalingFault(true); !fault.empty()) return fault;
  return blackScreenFault(*view);
}

class OutputsSession : public X11Session {
protected:
  // Polls screenshots of `display` (cut into `areas`, or whole) until each
  // part shows the device as showFault wants; says what was wrong last.
  struct Area {
    int x, y, width, height;
  };
  std::string waitForShows(const std::string& display, const std::vector<Area>& areas = {}) {
    std::string fault = "no screenshot could be taken";
    std::optional<xtest::Image> last;
    const bool seen = eventually([&] {
      auto shot = screenOf(display);
      if (!shot) return false;
      fault.clear();
      if (areas.empty()) {
        fault = showFault(*shot);
      } else {
        for (const Area& a : areas) {
          if (a.x + a.width > shot->width || a.y + a.height > shot->height) {
            fault = "the screen is " + std::to_string(shot->width) + "x" + std::to_string(shot->height);
            break;
          }
          if (std::string f = showFault(part(*shot, a.x, a.y, a.width, a.height)); !f.empty()) {
            fault = "the monitor at " + std::to_string(a.x) + "," + std::to_string(a.y) + ": " + f;
            break;
          }
        }
      }
      last = std::move(shot);
      return fault.empty();
    });
    const auto dot = display.rfind('.');
    const std::string screen = dot == std::string::npos ? "" : "-screen" + display.substr(dot + 1);
    if (last) keep(*last, (seen ? "shown" : "last-seen") + screen);
    return seen ? std::string{} : fault;
  }

  static void paintRoot(const std::string& display, const char* colour) {
    EXPECT_EQ(xtest::run({"xsetroot", "-display", display, "-solid", colour}), 0) << "xsetroot on " << display;
  }

  static void xrandr(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xrandr"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string line;
    for (const std::string& a : command) line += " " + a;
    ASSERT_EQ(xtest::run(command), 0) << line;
  }

  void SetUp() override {
    X11Session::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* tool : {"xsetroot", "xrandr"}) {
      if (!xtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
  }
};

// A display of two X screens (":N.0" and ":N.1"), each its own root.
class E2eTwoScreens : public OutputsSession {
protected:
  std::vector<std::string> displayServer() const override {
    return {"Xvfb", "-screen", "0", "800x700x24", "-screen", "1", "640x480x24", "-nolisten", "tcp", "-noreset"};
  }
};

TEST_F(E2eTwoScreens, TheShowCoversBothAndThePointerThereEndsIt) {
  const std::string screens[] = {displayName() + ".0", displayName() + ".1"};
  for (int s = 0; s < 2; ++s) paintRoot(screens[s], kRootColours[s]);
  apptest::ChildProcess& saver = launch(kVorlex, {"/s"});
  for (const std::string& screen : screens) EXPECT_EQ(waitForShows(screen), "") << "on " << screen;
  ASSERT_FALSE(saver.waitFor(0ms)) << "the show ended by itself";
  // The second screen's picture is the show's too: the pointer there ends it.
  xdotool({"mousemove", "--screen", "1", "320", "240", "click", "1"});
  const auto code = saver.waitFor(kExitLimit);
  ASSERT_TRUE(code) << "the pointer on the second screen did not end the show";
  EXPECT_EQ(*code, 0);
}

// A resizable server with RandR monitors: Xtigervnc.
class ResizableSession : public OutputsSession {
protected:
  std::vector<std::string> displayServer() const override {
    return {"Xtigervnc", "-geometry", "1280x1024", "-depth",    "24", "-SecurityTypes",
            "None",      "-rfbport",  "-1",        "-nolisten", "tcp"};
  }
};

class E2eTwoMonitors : public ResizableSession {};

TEST_F(E2eTwoMonitors, EachShowsTheDeviceCentredAtItsOwnScaleAndTheShowFollowsThem) {
  // One screen, two monitors side by side of different shapes: scale 2 on
  // the left (560 wide), 3 on the right (720 wide).
  xrandr({"--setmonitor", "left", "560/1x1024/1+0+0", "VNC-0"});
  xrandr({"--setmonitor", "right", "720/1x1024/1+560+0", "none"});
  paintRoot(displayName(), kRootColours[0]);
  apptest::ChildProcess& saver = launch(kVorlex, {"/s"});
  EXPECT_EQ(waitForShows(displayName(), {{0, 0, 560, 1024}, {560, 0, 720, 1024}}), "");
  // The monitors go while it runs: one screen again, one show in its middle.
  xrandr({"--delmonitor", "right"});
  xrandr({"--delmonitor", "left"});
  EXPECT_EQ(waitForShows(displayName()), "") << "after the monitors went";
  EXPECT_FALSE(saver.waitFor(0ms)) << "the show ended by itself";
  saver.signal(SIGTERM);
  EXPECT_EQ(saver.waitFor(kExitLimit), 0);
}

// `vorlex /s`, or `vorlex-xscreensaver -root`.
class E2eFollowsTheScreen : public ResizableSession, public testing::WithParamInterface<bool> {};

TEST_P(E2eFollowsTheScreen, ReFitsAfterXrandrResizes) {
  const bool hack = GetParam();
  apptest::ChildProcess& saver = hack ? launch(kXScreenSaver, {"-root"}) : launch(kVorlex, {"/s"});
  ASSERT_EQ(waitForShows(displayName()), "") << "at 1280x1024";
  for (const char* size : {"800x600", "1920x1080"}) {
    xrandr({"-s", size});
    EXPECT_EQ(waitForShows(displayName()), "") << "after xrandr -s " << size;
  }
  EXPECT_FALSE(saver.waitFor(0ms)) << "the show ended by itself";
  saver.signal(SIGTERM);
  // The show ends with 0; the hack dies of the signal, as XScreenSaver expects.
  EXPECT_EQ(saver.waitFor(kExitLimit), hack ? 128 + SIGTERM : 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, E2eFollowsTheScreen, testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "HackOnRoot" : "Saver"); });

class E2eMotion : public OutputsSession {};

TEST_F(E2eMotion, AJoltLeavesTheShowAndAMoveEndsItWithZero) {
  apptest::ChildProcess& saver = launch(kVorlex, {"/s"});
  ASSERT_EQ(waitForShows(displayName()), "");
  xdotool({"mousemove_relative", "1", "0"});
  // The jolt is behind the frames that follow it: a new picture on the
  // screen says the show has seen it.
  const auto before = screenOf(displayName());
  ASSERT_TRUE(before);
  EXPECT_TRUE(eventually([&] {
    const auto now = screenOf(displayName());
    return now && now->pixels != before->pixels;
  })) << "the show stopped drawing";
  ASSERT_FALSE(saver.waitFor(0ms)) << "a 1 px jolt ended the show";
  xdotool({"mousemove_relative", "20", "0"});
  const auto code = saver.waitFor(kExitLimit);
  ASSERT_TRUE(code) << "a 20 px move did not end the show";
  EXPECT_EQ(*code, 0);
}

// The display lost under `vorlex /s`, `vorlex /c` and the hack on the root.
struct Lost {
  const char* name;
  bool hack;
  const char* argument;
};

class E2eDisplayLost : public OutputsSession, public testing::WithParamInterface<Lost> {
protected:
  std::vector<std::string> displayServer() const override {
    return {"Xvfb", "-screen", "0", "800x700x24", "-nolisten", "tcp", "-noreset"};
  }
};

TEST_P(E2eDisplayLost, EndsWithOneLineAndSeventeen) {
  const Lost& lost = GetParam();
  apptest::ChildProcess& program = launch(lost.hack ? kXScreenSaver : kVorlex, {lost.argument});
  // The about page is a window of its own; the others draw on the whole screen.
  const std::string window = std::string(lost.argument) == "/c" ? windowNamed("^Vorlex$") : std::string{};
  std::string fault;
  ASSERT_TRUE(waitForPicture(window, blackScreenFault, kShowLimit, fault)) << fault;
  killDisplay();
  const auto code = program.waitFor(kExitLimit);
  ASSERT_TRUE(code) << "still running without its display";
  EXPECT_EQ(*code, 17);
  const std::string name = lost.hack ? "vorlex-xscreensaver" : "vorlex";
  EXPECT_EQ(program.standardError(), name + ": lost the display " + displayName() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, E2eDisplayLost,
                         testing::Values(Lost{"Saver", false, "/s"}, Lost{"About", false, "/c"},
                                         Lost{"HackOnRoot", true, "-root"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace e2e
