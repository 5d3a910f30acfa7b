/*
 * Starts programs for the tests with posix_spawnp, waits for them against a deadline, and turns an
 * xwd dump of the root window into an Image. Child::spawn is the base of it all: run waits on its
 * result, capture drains its output through a pipe first, and VirtualDisplay keeps its server as a
 * Child. VirtualDisplay::start sets DISPLAY in this process, and children get it through environ,
 * so it has to come before the X tools that should talk to that server. A screenshot is then
 * capture followed by parseXwd.
 */
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace xtest {
namespace {

// The pointers lead into argv's own strings, so argv must stay alive and unchanged while they are
// used. The closing null tells posix_spawnp where the list ends.
std::vector<char*> pointers(const std::vector<std::string>& argv) {
  std::vector<char*> result;
  for (const std::string& a : argv) result.push_back(const_cast<char*>(a.c_str()));
  result.push_back(nullptr);
  return result;
}

// The caller makes sure that four bytes are there. Without the cast to unsigned char, a byte from
// 0x80 up could sign-extend and overwrite the higher bits.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Shifts a masked channel down to 8 bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no set bit to stop the first loop below.
  if (mask == 0) return 0;
  std::uint32_t value = pixel & mask;
  // For pixel 0x123456 and mask 0x00FF00 the masked value is 0x3400, and eight shifts bring it to
  // 0x34.
  while ((mask & 1u) == 0) {
    mask >>= 1;
    value >>= 1;
  }
  // Wider channels lose their low bits: a 10-bit mask 0x3FF takes two shifts, so 1023 becomes 255.
  while (mask > 0xFF) {
    mask >>= 1;
    value >>= 1;
  }
  return value;
}

} // namespace

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  // Every tool a test asks for is one tools/setup installs: its lack is a
  // failure of the test, whatever the test does next.
  ADD_FAILURE() << program << " is not installed (tools/setup installs what the tests need)";
  return false;
}

std::unique_ptr<Child> Child::spawn(const std::vector<std::string>& argv, int stdoutFd, bool quiet) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not inherit close-on-exec, so the pipe end from capture still
  // reaches the program as its standard output.
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = pointers(argv);
  pid_t pid = 0;
  // Failure comes back as the return value, not through errno. argv must hold at least the program
  // name, as args[0] is what gets looked up.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return nullptr;
  return std::unique_ptr<Child>(new Child(pid));
}

Child::~Child() {
  // Once the child is reaped its pid may belong to another process, so nothing may be signalled
  // any more.
  if (reaped_) return;
  kill(pid_, SIGTERM);
  // This tests whether there is a status, not its value: an exit status of 0 counts as ended too.
  if (!waitExit(std::chrono::seconds(3))) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Child::signal(int number) const {
  if (!reaped_) kill(pid_, number);
}

std::optional<int> Child::waitExit(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child still runs, so the loop can watch the
    // clock. Because it asks before looking at the time, a zero timeout still checks once.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      // A child ended by SIGTERM, signal 15, gives 143.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (done < 0 || std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int run(const std::vector<std::string>& argv) {
  auto child = Child::spawn(argv);
  if (!child) return -1;
  // A program still running after 30 seconds also gives -1, and the Child's destructor then ends
  // it.
  return child->waitExit(std::chrono::seconds(30)).value_or(-1);
}

std::optional<std::string> capture(const std::vector<std::string>& argv) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  auto child = Child::spawn(argv, fds[1]);
  // As long as this process holds a write end, read would never report the end of the output.
  close(fds[1]);
  if (!child) {
    close(fds[0]);
    return std::nullopt;
  }
  std::string output;
  std::array<char, 65536> buffer{};
  // Reading comes before waiting: a program that writes more than the pipe holds would otherwise
  // block and never exit.
  for (;;) {
    const ssize_t got = read(fds[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    output.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(fds[0]);
  // An empty optional also differs from 0, so a timeout counts as failure just like a bad exit
  // status.
  if (child->waitExit(std::chrono::seconds(30)) != 0) return std::nullopt;
  return output;
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(int width, int height) {
  if (!onPath("Xvfb")) return nullptr;
  int fds[2];
  if (pipe(fds) != 0) return nullptr;
  // Only the read end is closed on exec. The write end must stay open in Xvfb, which is told its
  // number by -displayfd.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Xvfb picks a free display number itself and writes it to the given fd.
  auto server = Child::spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                              "-br", "-noreset"});
  close(fds[1]);
  std::string number;
  pollfd wanted{fds[0], POLLIN, 0};
  // Each character gets up to ten seconds. If Xvfb dies early its write end closes, poll wakes and
  // read returns 0, which ends the loop without the full wait.
  while (server && poll(&wanted, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  // Returning here destroys the server object, which ends an Xvfb that never reported its number.
  if (!server || number.empty()) return nullptr;
  const std::string name = ":" + number;
  setenv("DISPLAY", name.c_str(), 1);
  return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(std::move(server), name));
}

std::optional<Image> parseXwd(std::string_view bytes) {
  constexpr std::size_t kFields = 25;
  if (bytes.size() < kFields * 4) return std::nullopt;
  auto field = [&](std::size_t i) { return bigEndian32(bytes, i * 4); };
  const std::uint32_t headerSize = field(0);
  const std::uint32_t version = field(1);
  const std::uint32_t format = field(2);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11);
  const std::uint32_t bytesPerLine = field(12);
  const std::uint32_t redMask = field(14);
  const std::uint32_t greenMask = field(15);
  const std::uint32_t blueMask = field(16);
  const std::uint32_t colours = field(19);
  constexpr std::uint32_t kZPixmap = 2;
  if (version != 7 || format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)) return std::nullopt;
  if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15) return std::nullopt;
  // Pixels follow the header and a colour table of 12 bytes an entry: a header of 160 bytes and
  // 256 colours put them at 160 + 3072 = 3232.
  const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
  const std::size_t bytesEach = bitsPerPixel / 8;
  // Rows may be padded, so bytesPerLine can exceed the pixels' own bytes but not fall short of
  // them. This check is what keeps the indexing below inside the dump.
  if (bytesPerLine < width * bytesEach || bytes.size() < start + std::size_t{bytesPerLine} * height)
    return std::nullopt;
  Image image;
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  image.pixels.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + std::size_t{y} * bytesPerLine + std::size_t{x} * bytesEach;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytesEach; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        // With byteOrder 0 the lowest byte comes first: 56 34 12 00 reads as 0x00123456. Otherwise
        // the first byte goes highest, shifted by 16 for three bytes and by 24 for four.
        pixel |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesEach - 1 - i));
      }
      image.pixels[std::size_t{y} * width + x] =
          channel(pixel, redMask) << 16 | channel(pixel, greenMask) << 8 | channel(pixel, blueMask);
    }
  }
  return image;
}

std::optional<Image> screenshot() {
  const auto dump = capture({"xwd", "-root", "-silent"});
  if (!dump) return std::nullopt;
  return parseXwd(*dump);
}

} // namespace xtest
