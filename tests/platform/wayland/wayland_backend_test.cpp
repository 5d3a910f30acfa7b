// The saver on a real Wayland compositor: sway with its headless output and
// software rendering, both run as an unprivileged user when the test runs as
// root (sway refuses root), from a copy of the program that user can read.
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kOutputWidth = 1280;
constexpr int kOutputHeight = 800;

bool installed(const char* program) { return fs::exists(std::string("/usr/bin/") + program); }

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A binary PPM as grim writes it.
std::optional<Shot> readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Shot shot;
  if (!(in >> magic >> shot.width >> shot.height >> maximum) || magic != "P6" || maximum != 255)
    return std::nullopt;
  in.get();
  std::vector<unsigned char> bytes(static_cast<std::size_t>(shot.width * shot.height * 3));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  shot.pixels.resize(bytes.size() / 3);
  for (std::size_t i = 0; i < shot.pixels.size(); ++i)
    shot.pixels[i] = std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
  return shot;
}

// A sway session of the test's own; everything runs through env -i, so
// nothing of the test's own display leaks in.
class SwaySession {
public:
  SwaySession() {
    if (folder_.path().empty()) return;
    root_ = folder_.path();
    chmod(root_.c_str(), 0755);
    fs::create_directories(root_ + "/run");
    fs::create_directories(root_ + "/home");
    fs::copy_file(VORLEX_PROGRAM, root_ + "/vorlex");
    std::ofstream(root_ + "/config") << "output HEADLESS-1 resolution " << kOutputWidth << "x" << kOutputHeight
                                     << "\ndefault_border none\n";
    if (getuid() == 0) {
      // The unprivileged user that runs sway must own all of it.
      const auto giveAway = [](const std::string& path) {
        if (chown(path.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "cannot give " << path << " away";
      };
      for (const auto& entry : fs::recursive_directory_iterator(root_)) giveAway(entry.path().string());
      giveAway(root_);
    }
    chmod((root_ + "/run").c_str(), 0700);
    sway_ = std::make_unique<apptest::ChildProcess>(
        "/usr/bin/env",
        command({"sway", "-c", root_ + "/config"},
                {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"}),
        std::map<std::string, std::string>{}, root_ + "/sway.log");
    for (int i = 0; i < 100 && socket_.empty(); ++i) {
      for (const auto& entry : fs::directory_iterator(root_ + "/run")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) socket_ = name;
      }
      if (socket_.empty()) std::this_thread::sleep_for(100ms);
    }
  }

  bool ready() const { return !socket_.empty(); }
  std::string log() const {
    std::ifstream in(root_ + "/sway.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The arguments of env that run a program of the session: nothing of the
  // test's environment, as nobody when root.
  std::vector<std::string> command(const std::vector<std::string>& tail,
                                   const std::vector<std::string>& variables = {}) const {
    std::vector<std::string> a{"-i", "PATH=/usr/bin:/bin", "HOME=" + root_ + "/home",
                               "XDG_RUNTIME_DIR=" + root_ + "/run"};
    if (!socket_.empty()) a.push_back("WAYLAND_DISPLAY=" + socket_);
    a.insert(a.end(), variables.begin(), variables.end());
    if (getuid() == 0) {
      for (const char* s : {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"}) a.emplace_back(s);
    }
    a.insert(a.end(), tail.begin(), tail.end());
    return a;
  }

  std::unique_ptr<apptest::ChildProcess> start(std::vector<std::string> tail, const std::string& name) const {
    return std::make_unique<apptest::ChildProcess>(
        "/usr/bin/env", command(tail), std::map<std::string, std::string>{}, root_ + "/" + name + ".log");
  }

  // Runs to the end; its exit code.
  std::optional<int> run(std::vector<std::string> tail, const std::string& name) const {
    return start(std::move(tail), name)->waitFor(10s);
  }

  std::optional<Shot> screenshot() const {
    const std::string path = root_ + "/run/shot.ppm";
    if (run({"grim", "-t", "ppm", path}, "grim") != 0) return std::nullopt;
    return readPpm(path);
  }

  const std::string& root() const { return root_; }

private:
  apptest::TemporaryFolder folder_;
  std::string root_;
  std::string socket_;
  std::unique_ptr<apptest::ChildProcess> sway_;
};

struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};

Bounds litPixels(const Shot& shot) {
  Bounds b;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.at(x, y) != 0) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

TEST(WaylandBackendTest, FullScreenPictureCentredAtWholeScaleAndAKeyEndsTheRunWithZero) {
  for (const char* tool : {"sway", "grim", "wtype", "setpriv"}) {
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  SwaySession session;
  ASSERT_TRUE(session.ready()) << "sway did not start:\n" << session.log();
  auto saver = session.start({session.root() + "/vorlex", "/s"}, "vorlex");

  // The device (240 x 320) fits 1280 x 800 twice: 480 x 640 at (400, 80).
  const int scale = 2;
  const int left = (kOutputWidth - 240 * scale) / 2;
  const int top = (kOutputHeight - 320 * scale) / 2;
  std::optional<Shot> shot;
  Bounds lit;
  for (int i = 0; i < 50 && lit.empty(); ++i) {
    std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(saver->waitFor(0ms).has_value()) << "the saver ended: " << saver->standardError();
    shot = session.screenshot();
    if (shot) lit = litPixels(*shot);
  }
  ASSERT_TRUE(shot.has_value());
  ASSERT_FALSE(lit.empty()) << "nothing of the show appeared";
  EXPECT_EQ(shot->width, kOutputWidth);
  EXPECT_EQ(shot->height, kOutputHeight);
  EXPECT_GE(lit.left, left);
  EXPECT_GE(lit.top, top);
  EXPECT_LE(lit.right, left + 240 * scale);
  EXPECT_LE(lit.bottom, top + 320 * scale);
  // Nearest-neighbour at a whole scale: every device pixel is a 2 x 2 block.
  for (int y = top; y < top + 320 * scale; y += scale)
    for (int x = left; x < left + 240 * scale; x += scale) {
      const std::uint32_t p = shot->at(x, y);
      ASSERT_TRUE(shot->at(x + 1, y) == p && shot->at(x, y + 1) == p && shot->at(x + 1, y + 1) == p)
          << "the device pixel at host (" << x << ", " << y << ") is not one colour";
    }

  // wtype's keyboard is new to the seat: the saver must see it arrive and
  // bind it before the key goes, hence the pause first.
  ASSERT_EQ(session.run({"wtype", "-s", "1000", "-k", "Escape"}, "wtype"), 0);
  EXPECT_EQ(saver->waitFor(10s), 0) << saver->standardError();
}

} // namespace
