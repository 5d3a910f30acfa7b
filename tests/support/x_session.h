#pragma once
// A private X display for tests (Xvfb), the X tools that drive it, and
// screenshots of it. A test that finds Xvfb or a tool missing fails.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xtest {

// The screen size the X tests' servers take, and where the device's 240x320
// screen goes on it at scale 2, centred.
inline constexpr int kHostWidth = 1024;
inline constexpr int kHostHeight = 768;
inline constexpr int kScreenScale = 2;
inline constexpr int kScreenLeft = (kHostWidth - 240 * kScreenScale) / 2; // 272
inline constexpr int kScreenTop = (kHostHeight - 320 * kScreenScale) / 2; // 64
inline constexpr int kScreenRight = kScreenLeft + 240 * kScreenScale;
inline constexpr int kScreenBottom = kScreenTop + 320 * kScreenScale;

// True when `program` is an executable file in one of $PATH's folders. The
// tools tests ask for are the ones tools/setup installs: one that is missing
// fails the calling test (a skip that follows does not hide it).
bool onPath(const std::string& program);

// A program running in the background, ended (SIGTERM, then SIGKILL) when
// the object goes.
class Child {
public:
  // Starts argv[0] from $PATH (or the path given); standard output goes to
  // `stdoutFd` when it is not -1, standard error to /dev/null unless `quiet` is false.
  static std::unique_ptr<Child> spawn(const std::vector<std::string>& argv, int stdoutFd = -1, bool quiet = true);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // The exit status once it has ended within `timeout` (128 + n for a death
  // by signal n); none when it is still running.
  std::optional<int> waitExit(std::chrono::milliseconds timeout);

private:
  explicit Child(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  bool reaped_ = false;
};

// Runs a program to its end: its exit status, or -1 when it could not run.
int run(const std::vector<std::string>& argv);
// Runs a program to its end: its standard output, none when it failed.
std::optional<std::string> capture(const std::vector<std::string>& argv);

// An Xvfb server on a display number nobody uses, with a black root window,
// named in $DISPLAY for this process and its children while it lives.
class VirtualDisplay {
public:
  static std::unique_ptr<VirtualDisplay> start(int width, int height);
  const std::string& name() const { return name_; }

private:
  VirtualDisplay(std::unique_ptr<Child> server, std::string name)
      : server_(std::move(server)), name_(std::move(name)) {}
  std::unique_ptr<Child> server_;
  std::string name_;
};

// A screen picture, 0x00RRGGBB pixels row after row from the top.
struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Reads an X window dump (xwd's format) of a true-colour screen, 24 or 32
// bits a pixel; none for anything else.
std::optional<Image> parseXwd(std::string_view bytes);

// The whole screen of $DISPLAY, through xwd.
std::optional<Image> screenshot();

} // namespace xtest
