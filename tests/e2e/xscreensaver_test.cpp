// bin/vorlex-xscreensaver on a private X server: the show drawn into the
// window it is given (by -window-id or by $XSCREENSAVER_WINDOW, as
// XScreenSaver runs it) or on the root window, without a window of its own,
// until SIGTERM ends it, and it dies of that signal.

#include "tests/e2e/show_pictures.h"
#include "tests/e2e/x11_session.h"

#include <signal.h>

#include <cstdio>

namespace e2e {
namespace {

enum class Target { windowIdArgument, xscreensaverWindow, rootWindow };

class E2eXScreenSaver : public X11Session, public testing::WithParamInterface<Target> {};

std::string hex(const std::string& decimal) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx", std::stoull(decimal));
  return text;
}

TEST_P(E2eXScreenSaver, DrawsTheShowIntoTheGivenWindowUntilSigterm) {
  std::string window; // empty: the root window
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;
  if (GetParam() != Target::rootWindow) {
    // Black, so anything but black in it is the show's.
    window = otherWindow(600, 400, 100, 150);
    ASSERT_FALSE(window.empty());
  }
  switch (GetParam()) {
  case Target::windowIdArgument: arguments = {"-window-id", window}; break;
  case Target::xscreensaverWindow:
    arguments = {"-root"};
    environment["XSCREENSAVER_WINDOW"] = hex(window);
    break;
  case Target::rootWindow: arguments = {"-root"}; break;
  }
  apptest::ChildProcess& saver = launch(kXScreenSaver, arguments, environment);

  std::string fault;
  const auto shot = waitForPicture(
      window,
      [](const DeviceView& v) {
        const std::string black = blackScreenFault(v);
        return black.empty() ? v.scalingFault(true) : black;
      },
      kShowLimit, fault);
  ASSERT_TRUE(shot) << "the show did not appear in the window: " << fault;
  keep(*shot, "window");
  EXPECT_EQ(windowNamed("^Vorlex$", 0ms), "") << "the program made a window of its own";

  EXPECT_FALSE(saver.waitFor(0ms)) << "the program ended by itself";
  saver.signal(SIGTERM);
  EXPECT_EQ(saver.waitFor(kExitLimit), 128 + SIGTERM); // dead of it, as XScreenSaver expects
}

const char* nameOf(Target target) {
  switch (target) {
  case Target::windowIdArgument: return "WindowIdArgument";
  case Target::xscreensaverWindow: return "XScreenSaverWindow";
  case Target::rootWindow: return "RootWindow";
  }
  return "Unknown";
}
void PrintTo(Target target, std::ostream* out) { *out << nameOf(target); }

INSTANTIATE_TEST_SUITE_P(Targets, E2eXScreenSaver,
                         testing::Values(Target::windowIdArgument, Target::xscreensaverWindow, Target::rootWindow),
                         [](const auto& param) { return std::string(nameOf(param.param)); });

} // namespace
} // namespace e2e
