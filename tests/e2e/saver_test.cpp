// bin/vorlex /s on a private X server: the darkened home page and then a
// title, at a whole-number scale in the middle of the screen (or of its own
// window); a click, a key or another window taking the focus ends the run with
// 0; a second start brings the running show forward and ends with 1.

#include "tests/e2e/show_pictures.h"
#include "tests/e2e/x11_session.h"

#include <signal.h>

#include <chrono>
#include <iostream>

namespace e2e {
namespace {

// The device screen at a whole-number scale in the middle, black around it.
std::string scaled(const DeviceView& view, const std::string& fault) {
  return fault.empty() ? view.scalingFault(true) : fault;
}

class ShowSession : public X11Session {
protected:
  // Starts the show and waits until it draws; the id of its window.
  std::string startShow(apptest::ChildProcess*& saver) {
    saver = &launch(kVorlex, {"/s"});
    const std::string window = windowNamed("^Vorlex$");
    EXPECT_FALSE(window.empty()) << "no window named Vorlex";
    std::string fault;
    EXPECT_TRUE(waitForPicture({}, blackScreenFault, kShowLimit, fault)) << fault;
    return window;
  }

  static std::string geometryOf(const std::string& window) {
    const auto shell = xtest::capture({"xdotool", "getwindowgeometry", "--shell", window});
    return shell ? *shell : std::string("unknown");
  }
};

// Full screen, and in a window of its own (VORLEX_WINDOWED=1).
class E2eSaverPictures : public ShowSession, public testing::WithParamInterface<bool> {};

TEST_P(E2eSaverPictures, DarkenTheHomePageThenShowATitle) {
  const bool windowed = GetParam();
  apptest::ChildProcess& saver = launch(kVorlex, {"/s"},
                                        windowed ? std::map<std::string, std::string>{{"VORLEX_WINDOWED", "1"}}
                                                 : std::map<std::string, std::string>{});
  // Full screen, the screenshot is of the whole screen: the show's window
  // must cover it, black around the device screen.
  std::string shown;
  if (windowed) {
    shown = windowNamed("^Vorlex$");
    ASSERT_FALSE(shown.empty()) << "no window named Vorlex";
  }
  std::string fault;
  const auto home = waitForPicture(
      shown, [](const DeviceView& v) { return scaled(v, darkenedHomePageFault(v)); }, kShowLimit, fault);
  ASSERT_TRUE(home) << "the darkened home page was not seen: " << fault;
  keep(*home, "darkened-home-page");

  if (!windowed) {
    const std::string window = windowNamed("^Vorlex$");
    ASSERT_FALSE(window.empty());
    const std::string geometry = geometryOf(window);
    for (const std::string& expected :
         {std::string("X=0\n"), std::string("Y=0\n"), "WIDTH=" + std::to_string(kScreenWidth) + "\n",
          "HEIGHT=" + std::to_string(kScreenHeight) + "\n"})
      EXPECT_NE(geometry.find(expected), std::string::npos) << "not full screen:\n" << geometry;
  }

  const auto title = waitForPicture(
      shown, [](const DeviceView& v) { return scaled(v, titleFault(v)); }, kShowLimit, fault);
  ASSERT_TRUE(title) << "no title was seen: " << fault;
  keep(*title, "title");
  EXPECT_FALSE(saver.waitFor(0ms)) << "the show ended by itself";
}

INSTANTIATE_TEST_SUITE_P(Hosts, E2eSaverPictures, testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "Windowed" : "FullScreen"); });

enum class Ending { click, key, otherWindowFocused };

class E2eSaverEnds : public ShowSession, public testing::WithParamInterface<Ending> {};

TEST_P(E2eSaverEnds, WithExitCodeZeroAtOnce) {
  apptest::ChildProcess* saver = nullptr;
  const std::string window = startShow(saver);
  ASSERT_FALSE(window.empty());
  // The show takes the keyboard focus when it appears; until then a key or a
  // focus change would not be the show's.
  ASSERT_TRUE(eventually([&] { return focusedWindow() == window; })) << "the show never had the focus";
  ASSERT_FALSE(saver->waitFor(0ms)) << "the show ended before anything was done";

  std::string other;
  if (GetParam() == Ending::otherWindowFocused) other = otherWindow(200, 150, 0, 0);
  const auto started = std::chrono::steady_clock::now();
  switch (GetParam()) {
  case Ending::click: xdotool({"mousemove", "400", "350", "click", "1"}); break;
  case Ending::key: xdotool({"key", "a"}); break;
  case Ending::otherWindowFocused:
    ASSERT_FALSE(other.empty());
    xdotool({"windowfocus", "--sync", other});
    break;
  }
  const auto code = saver->waitFor(kPromptEnd);
  ASSERT_TRUE(code) << "still running " << kPromptEnd.count() << " s later";
  EXPECT_EQ(*code, 0);
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::cout << "the show ended " << took.count() << " ms after the input\n";
}

const char* nameOf(Ending ending) {
  switch (ending) {
  case Ending::click: return "Click";
  case Ending::key: return "Key";
  case Ending::otherWindowFocused: return "OtherWindowFocused";
  }
  return "Unknown";
}
void PrintTo(Ending ending, std::ostream* out) { *out << nameOf(ending); }

INSTANTIATE_TEST_SUITE_P(Inputs, E2eSaverEnds,
                         testing::Values(Ending::click, Ending::key, Ending::otherWindowFocused),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

// Another program's window over the show, in a colour the show never has.
constexpr std::uint32_t kCoverColour = 0xFF00FF;

std::size_t coveredPixels(const xtest::Image& shot) {
  std::size_t count = 0;
  for (const std::uint32_t pixel : shot.pixels) count += pixel == kCoverColour ? 1 : 0;
  return count;
}

class E2eSecondStart : public ShowSession, public testing::WithParamInterface<const char*> {};

TEST_P(E2eSecondStart, BringsTheRunningShowForwardAndEndsWithOne) {
  apptest::ChildProcess* first = nullptr;
  ASSERT_FALSE(startShow(first).empty());
  ASSERT_FALSE(otherWindow(kScreenWidth, kScreenHeight, 0, 0, kCoverColour).empty());
  std::string fault;
  ASSERT_TRUE(waitForPicture(
      {},
      [](const DeviceView& v) {
        return coveredPixels(v.host()) == v.host().pixels.size() ? "" : "the other window is not in front yet";
      },
      kShowLimit, fault))
      << fault;

  apptest::ChildProcess& second = launch(kVorlex, {GetParam()});
  const auto code = second.waitFor(kExitLimit);
  // A second start that shows a window of its own takes the focus, and the
  // running show ends on losing it.
  if (const auto firstEnded = first->waitFor(0ms))
    ADD_FAILURE() << "the running show ended (exit " << *firstEnded << ") when the second started";
  ASSERT_TRUE(code) << "the second start is still running";
  EXPECT_EQ(*code, 1);

  const auto shot = waitForPicture(
      {},
      [](const DeviceView& v) {
        if (const std::size_t covered = coveredPixels(v.host()))
          return std::to_string(covered) + " pixels of the other window still show";
        return v.scalingFault(true);
      },
      kShowLimit, fault);
  ASSERT_TRUE(shot) << "the show did not come forward: " << fault;
  keep(*shot, "in-front");
  EXPECT_FALSE(first->waitFor(1s)) << "the first show ended";
  first->signal(SIGTERM);
  EXPECT_EQ(first->waitFor(kExitLimit), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, E2eSecondStart, testing::Values("/s", "/c"),
                         [](const auto& param) { return std::string(param.param) == "/s" ? "Saver" : "About"; });

} // namespace
} // namespace e2e
