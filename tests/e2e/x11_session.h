#pragma once
// A test on a private X server: Xvfb on a free display, the programs under
// test started with a HOME, XDG_RUNTIME_DIR and TMPDIR of the test's own (so
// they never meet a real running saver or another test), screenshots taken
// through xwd and kept as artefacts, input given through xdotool. Skips when
// Xvfb, xdotool or xwd is missing. Everything it started ends with the test.

#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"
#include "tests/e2e/device_view.h"
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Limits for a busy machine (two cores, every other test running beside):
// long enough never to fail there, and polled, so a fast machine waits little.
inline constexpr auto kShowLimit = 30s; // from a start until a picture is shown
inline constexpr auto kPromptEnd = 3s;  // a run that ends "at once" has ended by then
inline constexpr auto kExitLimit = 15s; // any other end of a program

inline const std::string kVorlex = VORLEX_E2E_VORLEX;
inline const std::string kXScreenSaver = VORLEX_E2E_XSCREENSAVER;

// The X screen of every test: the device screen fits at scale 2, off centre
// neither way by an odd amount.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 700;

class X11Session : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The X server of the test, a command that takes -displayfd (the test
  // skips when its program is not installed); empty for the usual Xvfb of
  // kScreenWidth x kScreenHeight.
  virtual std::vector<std::string> displayServer() const { return {}; }
  // The session's display name (":N").
  const std::string& displayName() const { return displayName_; }
  // Ends the X server at once (SIGKILL), as a crash would.
  void killDisplay();

  // Starts `program` with the session's environment and `environment` on top.
  apptest::ChildProcess& launch(const std::string& program, const std::vector<std::string>& arguments,
                                const std::map<std::string, std::string>& environment = {});
  // A window of another program, black or of `colour` (0xRRGGBB), mapped:
  // its id in decimal.
  std::string otherWindow(int width, int height, int x, int y, std::uint32_t colour = 0);
  // The first top-level window whose name matches `pattern` (xdotool's), once
  // there is one; empty after `timeout`.
  std::string windowNamed(const std::string& pattern, std::chrono::milliseconds timeout = kShowLimit);
  // The window that has the keyboard focus, empty when none can be told.
  static std::string focusedWindow();

  // A screenshot of `window`, or of the whole screen for an empty id.
  static std::optional<xtest::Image> screenshot(const std::string& window = {});
  // Screenshots of `window` until `fault` finds nothing wrong with one, which
  // is returned. After `timeout`, none; `lastFault` says what was wrong last.
  using Check = std::function<std::string(const DeviceView&)>;
  std::optional<xtest::Image> waitForPicture(const std::string& window, const Check& fault,
                                             std::chrono::milliseconds timeout, std::string& lastFault);

  // Keeps `image` as test-artefacts/e2e/<suite>.<test>-<tag>.png and says where.
  void keep(const xtest::Image& image, const std::string& tag);

  static void xdotool(const std::vector<std::string>& arguments);
  // Polls `condition` until it holds (true) or `timeout` has passed (false).
  static bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kShowLimit);

private:
  bool startServer(const std::vector<std::string>& command);

  std::unique_ptr<xtest::VirtualDisplay> display_;
  std::unique_ptr<xtest::Child> server_; // a displayServer() of the test's own
  std::string displayName_;
  std::unique_ptr<apptest::TemporaryFolder> folder_;
  std::map<std::string, std::string> environment_;
  std::vector<std::unique_ptr<apptest::ChildProcess>> children_;
  std::vector<std::string> logs_;
};

} // namespace e2e
