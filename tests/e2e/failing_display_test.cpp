// bin/vorlex and bin/vorlex-xscreensaver where the display that is set cannot
// be used: nothing listens there, the server refuses us, a Wayland compositor
// is named that is not there, or only SDL's offscreen driver is asked for. The
// run ends at once with its code and one line that names the display and
// why; it never goes on unseen. With no display set at all the show plays on
// the headless device.

#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// The promise to the user: the end, and the reason, within two seconds.
constexpr auto kPromptEnd = 2s;

const std::string kVorlex = VORLEX_E2E_VORLEX;
const std::string kXScreenSaver = VORLEX_E2E_XSCREENSAVER;

// A display number nothing on this machine uses.
std::string unusedDisplay() {
  for (int number = 190; number < 990; ++number) {
    struct stat status {};
    const std::string n = std::to_string(number);
    if (stat(("/tmp/.X11-unix/X" + n).c_str(), &status) != 0 &&
        stat(("/tmp/.X" + n + "-lock").c_str(), &status) != 0)
      return ":" + n;
  }
  return ":989";
}

// An authority file with one cookie that no client of the test is given.
void writeAuthority(const std::string& path) {
  const auto field = [](std::string& out, const std::string& value) {
    out += static_cast<char>(value.size() >> 8);
    out += static_cast<char>(value.size() & 0xFF);
    out += value;
  };
  std::string entry;
  entry += '\x01'; // FamilyLocal, big-endian 256
  entry += '\x00';
  field(entry, "localhost");
  field(entry, "0");
  field(entry, "MIT-MAGIC-COOKIE-1");
  field(entry, std::string(16, '\x5a'));
  std::ofstream(path, std::ios::binary) << entry;
}

enum class Display { nothingListens, refuses, noCompositor, offscreenDriver };

struct FailingCase {
  const char* name;
  Display display;
  const std::string* program;
  int code;
  const char* reason;
};

class FailingDisplay : public testing::TestWithParam<FailingCase> {
protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

  std::map<std::string, std::string> environment() const {
    return {{"HOME", folder_.path()},   {"XDG_RUNTIME_DIR", folder_.path()},
            {"TMPDIR", folder_.path()}, {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""},    {"SDL_VIDEODRIVER", ""},
            {"XSCREENSAVER_WINDOW", ""}};
  }

  apptest::TemporaryFolder folder_;
};

TEST_P(FailingDisplay, EndsAtOnceWithOneLineNamingItAndWhy) {
  const FailingCase& c = GetParam();
  auto environment = this->environment();
  std::unique_ptr<xtest::Child> server;
  std::string name;
  switch (c.display) {
  case Display::nothingListens: name = unusedDisplay(); break;
  case Display::offscreenDriver:
    name = unusedDisplay();
    environment["VORLEX_BACKEND"] = "sdl";
    environment["SDL_VIDEODRIVER"] = "offscreen";
    break;
  case Display::refuses: {
    ASSERT_TRUE(xtest::onPath("Xvfb"));
    const std::string authority = folder_.path() + "/server-authority";
    writeAuthority(authority);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    server = xtest::Child::spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-auth", authority, "-nolisten",
                                  "tcp", "-screen", "0", "640x480x24"});
    close(fds[1]);
    char digit = 0;
    std::string number;
    while (read(fds[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    name = ":" + number;
    environment["XAUTHORITY"] = folder_.path() + "/no-authority";
    break;
  }
  case Display::noCompositor: name = "vorlex-test-nobody-here"; break;
  }
  environment[c.display == Display::noCompositor ? "WAYLAND_DISPLAY" : "DISPLAY"] = name;
  const std::vector<std::string> arguments =
      c.program == &kVorlex ? std::vector<std::string>{"/s"} : std::vector<std::string>{"-root"};

  const auto started = std::chrono::steady_clock::now();
  apptest::ChildProcess run(*c.program, arguments, environment, folder_.path() + "/stderr");
  ASSERT_TRUE(run.started());
  const auto code = run.waitFor(kPromptEnd);
  const auto took = std::chrono::steady_clock::now() - started;
  if (!code) run.signal(SIGKILL);
  ASSERT_TRUE(code) << "still running after " << kPromptEnd.count() << " s: " << run.standardError();
  EXPECT_EQ(*code, c.code);
  EXPECT_LE(took, kPromptEnd);
  const std::string said = run.standardError();
  EXPECT_EQ(said, "vorlex: cannot use the display \"" + name + "\": " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FailingDisplay,
    testing::Values(
        FailingCase{"NothingListens", Display::nothingListens, &kVorlex, 16, "no X server runs there"},
        FailingCase{"ServerRefuses", Display::refuses, &kVorlex, 16, "the X server refuses the connection"},
        FailingCase{"NoCompositor", Display::noCompositor, &kVorlex, 16, "no Wayland compositor runs there"},
        FailingCase{"OnlyOffscreen", Display::offscreenDriver, &kVorlex, 16,
                    "it offers only SDL's offscreen driver, which shows nothing"},
        FailingCase{"AdapterNothingListens", Display::nothingListens, &kXScreenSaver, 1, "no X server runs there"},
        FailingCase{"AdapterServerRefuses", Display::refuses, &kXScreenSaver, 1,
                    "the X server refuses the connection"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FailingDisplay, WithNoDisplaySetTheShowPlaysHeadlessUntilSigterm) {
  apptest::ChildProcess run(kVorlex, {"/s"}, environment(), folder_.path() + "/stderr");
  ASSERT_TRUE(run.started());
  EXPECT_FALSE(run.waitFor(1s)) << run.standardError();
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitFor(10s), 0);
  EXPECT_EQ(run.standardError(), "");
}

} // namespace
