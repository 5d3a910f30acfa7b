// bin/vorlex on a Wayland compositor: sway's headless backend, drawing in
// software, as a user without privileges (sway refuses root), with a runtime
// folder of the test's own. The show fills the output at a whole-number
// scale, centred, and a key ends it with 0; the about page shows in a window.

#include "tests/e2e/device_view.h"
#include "tests/e2e/show_pictures.h"
#include "tests/support/child_process.h"
#include "tests/support/unprivileged_user.h"
#include "tests/support/x_session.h"
#include "tools/render/png_file.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 30s;
constexpr auto kEndLimit = 10s;

const std::string kProgram = VORLEX_E2E_VORLEX;

// The output: the device fits at scale 2, centred at (272, 64).
constexpr int kOutputWidth = 1024;
constexpr int kOutputHeight = 768;

class SwayHeadless : public testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"sway", "swaymsg", "grim", "wtype"}) {
      if (!xtest::onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    std::string why;
    user_ = apptest::UnprivilegedUser::make(why);
    if (!user_) GTEST_SKIP() << "no unprivileged user to run sway as: " << why;
    program_ = user_->copyProgram(kProgram);
    ASSERT_FALSE(program_.empty());
    ASSERT_TRUE(user_->writeHomeFile(
        "sway.config", "output HEADLESS-1 resolution " + std::to_string(kOutputWidth) + "x" +
                           std::to_string(kOutputHeight) + "\nxwayland disable\ndefault_border none\n"));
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
    if (sway_ && sway_->started()) {
      sway_->signal(SIGTERM);
      sway_->waitFor(kEndLimit);
    }
  }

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

  // The whole output, through grim.
  std::optional<xtest::Image> screenshot() const {
    const std::string path = user_->tempDir() + "/shot.png";
    if (user_->run({which("grim"), path}, wayland(), kEndLimit) != 0) return std::nullopt;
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

  std::unique_ptr<apptest::UnprivilegedUser> user_;
  std::unique_ptr<apptest::ChildProcess> sway_;
  std::string program_;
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

} // namespace
} // namespace e2e
