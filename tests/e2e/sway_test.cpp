// bin/vorlex on a Wayland compositor: sway's headless backend, drawing in
// software, as a user without privileges (sway refuses root), with a runtime
// folder of the test's own. The show covers every output, each at its own
// whole-number scale, centred, above the bar and the background, and follows
// outputs that come, go and change size; a key or a move of the pointer ends
// it with 0; the about page shows in a window.

#include "tests/e2e/device_view.h"
#include "tests/e2e/show_pictures.h"
#include "tests/support/child_process.h"
#include "tests/support/unprivileged_user.h"
#include "tests/support/x_session.h"
#include "tools/render/png_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 30s;
constexpr auto kEndLimit = 10s;

const std::string kProgram = VORLEX_E2E_VORLEX;
const std::string kPointer = VORLEX_E2E_SWAY_POINTER;

// The first output: the device fits at scale 2, centred at (272, 64).
constexpr int kOutputWidth = 1024;
constexpr int kOutputHeight = 768;
// The second, made while the test runs: scale 1, centred at (280, 140).
const std::string kSecond = "HEADLESS-2";
constexpr int kSecondWidth = 800;
constexpr int kSecondHeight = 600;

// The desktop's own colours: sway's background and its bar. A pixel of
// either on an output means the show does not cover it.
constexpr std::uint32_t kDesktop = 0x2e8b57;
constexpr std::uint32_t kBar = 0xd02090;

class SwayHeadless : public testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"sway", "swaymsg", "grim", "wtype"}) {
      ASSERT_TRUE(xtest::onPath(tool));
    }
    std::string why;
    user_ = apptest::UnprivilegedUser::make(why);
    ASSERT_TRUE(user_) << "no unprivileged user to run sway as: " << why;
    program_ = user_->copyProgram(kProgram);
    ASSERT_FALSE(program_.empty());
    pointerProgram_ = user_->copyProgram(kPointer);
    ASSERT_FALSE(pointerProgram_.empty());
    ASSERT_TRUE(user_->writeHomeFile("sway.config",
                                     "output HEADLESS-1 resolution " + std::to_string(kOutputWidth) + "x" +
                                         std::to_string(kOutputHeight) + "\noutput " + kSecond + " resolution " +
                                         std::to_string(kSecondWidth) + "x" + std::to_string(kSecondHeight) +
                                         "\n" + desktop() + "xwayland disable\ndefault_border none\n"));
    sway_ = user_->start({which("sway"), "-c", user_->home() + "/sway.config"},
                         {{"WLR_BACKENDS", "headless"},
                          {"WLR_RENDERER", "pixman"},
                          {"WLR_LIBINPUT_NO_DEVICES", "1"},
                          {"DISPLAY", ""},
                          {"WAYLAND_DISPLAY", ""}},
                         "sway.log");
    ASSERT_TRUE(sway_->started());
    // sway names its socket itself, in the runtime folder.
    ASSERT_TRUE(eventually(
        [&] {
          for (const auto& name : apptest::UnprivilegedUser::filesIn(user_->runtimeDir())) {
            if (name.starts_with("wayland-") && !name.ends_with(".lock")) wayland_ = name;
            if (name.starts_with("sway-ipc.")) swaySocket_ = user_->runtimeDir() + "/" + name;
          }
          return !wayland_.empty() && !swaySocket_.empty() && !sway_->waitFor(0ms);
        },
        kStartLimit))
        << "sway did not start: " << sway_->standardError();
  }

  void TearDown() override {
    if (movesFd_ >= 0) close(movesFd_);
    if (pointer_) pointer_->waitFor(kEndLimit);
    if (sway_ && sway_->started()) {
      sway_->signal(SIGTERM);
      sway_->waitFor(kEndLimit);
    }
  }

  // What the desktop shows besides windows: sway's own grey.
  virtual std::string desktop() const { return {}; }

  static std::string which(const std::string& tool) {
    const auto path = xtest::capture({"sh", "-c", "command -v " + tool});
    return path ? path->substr(0, path->find('\n')) : tool;
  }

  static bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  std::map<std::string, std::string> wayland() const {
    return {{"WAYLAND_DISPLAY", wayland_}, {"SWAYSOCK", swaySocket_}, {"DISPLAY", ""}};
  }

  std::unique_ptr<apptest::ChildProcess> start(const std::string& line) const {
    return user_->start({program_, line}, wayland(), "vorlex.log");
  }

  // Gives sway a pointer, there from before the show starts, as a desktop's
  // is; movePointer() moves it.
  void plugInPointer() {
    moves_ = user_->tempDir() + "/pointer-moves";
    ASSERT_EQ(mkfifo(moves_.c_str(), 0666), 0);
    chmod(moves_.c_str(), 0666);
    pointer_ = user_->start({pointerProgram_, moves_}, wayland(), "pointer.log");
    ASSERT_TRUE(pointer_->started());
    // The pipe opens once the pointer reads it.
    ASSERT_TRUE(eventually(
        [&] {
          movesFd_ = ::open(moves_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          return movesFd_ >= 0 || pointer_->waitFor(0ms).has_value();
        },
        kStartLimit))
        << pointer_->standardError();
    ASSERT_GE(movesFd_, 0) << pointer_->standardError();
  }

  bool movePointer(int dx, int dy) const {
    const std::string line = std::to_string(dx) + " " + std::to_string(dy) + "\n";
    return write(movesFd_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }

  int swaymsg(const std::vector<std::string>& command) const {
    std::vector<std::string> argv{which("swaymsg"), "-q"};
    argv.insert(argv.end(), command.begin(), command.end());
    return user_->run(argv, wayland(), kEndLimit);
  }

  // The whole of one output (the first without a name), through grim.
  std::optional<xtest::Image> screenshot(const std::string& output = {}) const {
    const std::string path = user_->tempDir() + "/shot.png";
    std::vector<std::string> argv{which("grim")};
    if (!output.empty()) argv.insert(argv.end(), {"-o", output});
    argv.push_back(path);
    if (user_->run(argv, wayland(), kEndLimit) != 0) return std::nullopt;
    const auto png = render::readPng(path);
    std::remove(path.c_str());
    if (!png) return std::nullopt;
    xtest::Image image{png->width, png->height, {}};
    image.pixels.resize(static_cast<std::size_t>(png->width) * png->height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      image.pixels[i] =
          std::uint32_t{png->rgb[i * 3]} << 16 | std::uint32_t{png->rgb[i * 3 + 1]} << 8 | png->rgb[i * 3 + 2];
    }
    return image;
  }

  // Screenshots until `fault` finds nothing wrong with one; what was wrong
  // with the last one otherwise.
  std::string waitForPicture(const std::function<std::string(const DeviceView&)>& fault) const {
    std::string last = "no screenshot";
    eventually(
        [&] {
          const auto shot = screenshot();
          if (!shot) return false;
          const auto view = DeviceView::of(*shot);
          if (!view) {
            last = "the output is too small for the device";
            return false;
          }
          const auto where = view->placement();
          if (shot->width != kOutputWidth || shot->height != kOutputHeight || where.scale != 2 ||
              where.left != 272 || where.top != 64) {
            last = "not placed at scale 2 in the middle of the output";
            return false;
          }
          last = fault(*view);
          return last.empty();
        },
        kStartLimit);
    return last;
  }

  // What keeps `output` from being covered by the show at its own scale:
  // empty when grim sees the device screen placed as it should be there,
  // lit, black around it and not a pixel of the desktop anywhere.
  std::string coverFault(const std::string& output, int width, int height) const {
    const auto shot = screenshot(output);
    if (!shot) return "no screenshot of " + output;
    if (shot->width != width || shot->height != height)
      return output + " is " + std::to_string(shot->width) + "x" + std::to_string(shot->height);
    for (const std::uint32_t pixel : shot->pixels) {
      if (pixel == kDesktop || pixel == kBar) return "the desktop shows on " + output;
    }
    const auto view = DeviceView::of(*shot);
    if (!view) return output + " is too small for the device";
    const std::string lit = blackScreenFault(*view);
    return lit.empty() ? view->scalingFault(true) : output + ": " + lit;
  }

  std::string waitForCover(const std::string& output, int width, int height,
                           std::chrono::milliseconds limit = kStartLimit) const {
    std::string last;
    eventually(
        [&] {
          last = coverFault(output, width, height);
          return last.empty();
        },
        limit);
    return last;
  }

  // True once `output` shows something other than what it shows now: the
  // show goes on there, and is not one frame left standing.
  bool keepsChanging(const std::string& output) const {
    const auto first = screenshot(output);
    if (!first) return false;
    return eventually(
        [&] {
          const auto later = screenshot(output);
          return later && later->pixels != first->pixels;
        },
        kStartLimit);
  }

  // True once grim sees the background and the bar on `output`. sway's bar
  // now and then never comes up when many sways start at once: a reload of
  // the configuration every few seconds starts it again.
  bool showsDesktop(const std::string& output) const {
    int looks = 0;
    return eventually(
        [&] {
          if (++looks % 60 == 0) swaymsg({"reload"});
          const auto shot = screenshot(output);
          if (!shot) return false;
          const auto seen = [&](std::uint32_t colour) {
            return std::find(shot->pixels.begin(), shot->pixels.end(), colour) != shot->pixels.end();
          };
          return seen(kDesktop) && seen(kBar);
        },
        kStartLimit);
  }

  bool hasOutput(const std::string& name) const {
    const auto list = xtest::capture({"env", "SWAYSOCK=" + swaySocket_, which("swaymsg"), "-t", "get_outputs"});
    return list && list->find("\"" + name + "\"") != std::string::npos;
  }

  // A second output, and the moment sway has it.
  void addSecondOutput() const {
    ASSERT_EQ(swaymsg({"create_output"}), 0);
    ASSERT_TRUE(eventually([&] { return hasOutput(kSecond); }, kStartLimit)) << "sway made no " << kSecond;
  }

  std::unique_ptr<apptest::UnprivilegedUser> user_;
  std::unique_ptr<apptest::ChildProcess> sway_;
  std::string program_;
  std::string pointerProgram_;
  std::unique_ptr<apptest::ChildProcess> pointer_;
  std::string moves_;
  int movesFd_ = -1;
  std::string wayland_;
  std::string swaySocket_;
};

TEST_F(SwayHeadless, TheShowFillsTheOutputAndAKeyEndsItWithZero) {
  auto show = start("/s");
  const std::string fault = waitForPicture([](const DeviceView& view) {
    const std::string black = blackScreenFault(view);
    return black.empty() ? view.scalingFault(true) : black;
  });
  ASSERT_EQ(fault, "") << show->standardError();
  EXPECT_FALSE(show->waitFor(0ms)) << "the show ended by itself: " << show->standardError();
  // The keyboard is a virtual one that comes with the key; a moment between
  // its keymap and its key lets the client take the keymap first.
  ASSERT_EQ(user_->run({which("wtype"), "-s", "500", "-k", "space"}, wayland(), kEndLimit), 0);
  EXPECT_EQ(show->waitFor(kEndLimit), 0) << show->standardError();
  EXPECT_EQ(show->standardError(), "");
}

TEST_F(SwayHeadless, TheAboutPageShowsInAWindow) {
  auto about = start("/c");
  const std::string fault = waitForPicture([](const DeviceView& view) {
    const std::string page = aboutPageFault(view);
    return page.empty() ? view.scalingFault(false) : page;
  });
  EXPECT_EQ(fault, "") << about->standardError();
  about->signal(SIGTERM);
  EXPECT_EQ(about->waitFor(kEndLimit), 0) << about->standardError();
}

// A desktop with a background and a bar of their own colours.
class SwayDesktop : public SwayHeadless {
protected:
  std::string desktop() const override {
    return "output * bg #2e8b57 solid_color\n"
           "bar {\n  position top\n  status_command echo desktop\n"
           "  colors {\n    background #d02090\n    statusline #d02090\n  }\n}\n";
  }
};

TEST_F(SwayDesktop, TheShowCoversEveryOutputAboveTheBarAndAKeyEndsIt) {
  // Each output shows the desktop first, one at a time (sway's bar may miss
  // an output made while it starts).
  ASSERT_TRUE(showsDesktop("HEADLESS-1")) << "no background or bar on HEADLESS-1";
  addSecondOutput();
  ASSERT_TRUE(showsDesktop(kSecond)) << "no background or bar on " << kSecond;
  auto show = start("/s");
  EXPECT_EQ(waitForCover("HEADLESS-1", kOutputWidth, kOutputHeight), "") << show->standardError();
  EXPECT_EQ(waitForCover(kSecond, kSecondWidth, kSecondHeight), "") << show->standardError();
  for (const std::string output : {"HEADLESS-1", "HEADLESS-2"})
    EXPECT_TRUE(keepsChanging(output)) << "the show stands still on " << output;
  ASSERT_EQ(user_->run({which("wtype"), "-s", "500", "-k", "space"}, wayland(), kEndLimit), 0);
  EXPECT_EQ(show->waitFor(kEndLimit), 0) << show->standardError();
  EXPECT_EQ(show->standardError(), "");
}

TEST_F(SwayDesktop, AnOutputAddedWhileTheShowRunsIsCoveredWithinASecond) {
  auto show = start("/s");
  ASSERT_EQ(waitForCover("HEADLESS-1", kOutputWidth, kOutputHeight), "") << show->standardError();
  addSecondOutput();
  EXPECT_EQ(waitForCover(kSecond, kSecondWidth, kSecondHeight, 1000ms), "") << show->standardError();
  EXPECT_EQ(coverFault("HEADLESS-1", kOutputWidth, kOutputHeight), "") << show->standardError();
}

TEST_F(SwayDesktop, TheShowRefitsWhenTheOutputChangesSize) {
  auto show = start("/s");
  ASSERT_EQ(waitForCover("HEADLESS-1", kOutputWidth, kOutputHeight), "") << show->standardError();
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    ASSERT_EQ(swaymsg({"output", "HEADLESS-1", "resolution", mode}), 0);
    EXPECT_EQ(waitForCover("HEADLESS-1", width, height), "") << "at " << mode << ": " << show->standardError();
  }
}

// The pointer rests where the show first sees it; jolts of a pixel leave the
// show alone, a move of 20 ends it as a tap would.
TEST_F(SwayHeadless, PointerMotionPastAFewPixelsEndsTheShow) {
  plugInPointer();
  auto show = start("/s");
  ASSERT_EQ(waitForPicture([](const DeviceView& view) { return blackScreenFault(view); }), "")
      << (show->waitFor(0ms) ? "the show ended by itself: " : "") << show->standardError();
  for (int jolt = 0; jolt < 3; ++jolt) ASSERT_TRUE(movePointer(1, 0));
  EXPECT_FALSE(show->waitFor(1s)) << "a jolt ended the show: " << show->standardError();
  ASSERT_TRUE(movePointer(20, 0));
  EXPECT_EQ(show->waitFor(kEndLimit), 0) << show->standardError();
}

TEST_F(SwayHeadless, TheAboutPageIgnoresPointerMotion) {
  plugInPointer();
  auto about = start("/c");
  ASSERT_EQ(waitForPicture([](const DeviceView& view) { return aboutPageFault(view); }), "");
  ASSERT_TRUE(movePointer(40, 30));
  EXPECT_FALSE(about->waitFor(1s)) << "motion ended the about page: " << about->standardError();
  about->signal(SIGTERM);
  EXPECT_EQ(about->waitFor(kEndLimit), 0) << about->standardError();
}

} // namespace
} // namespace e2e
