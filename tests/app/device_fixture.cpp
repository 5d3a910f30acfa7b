/*
 * Runs the app's windows against a headless backend on virtual time, with a new session for each
 * test. SetUp redirects the environment, resets global state and then starts the session. The two
 * loop helpers pump messages until a quit, a timer or a limit, and CanvasRecorder notes paints
 * through the paint hook meanwhile.
 */
#include "tests/app/device_fixture.h"

#include "platform/startup/startup.h"
#include "platform/wm/wiring.h"
#include "show/state/show_state.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cstdlib>

namespace apptest {

namespace {

// Reserved for the guard: another timer with this id on the same window would be taken for the
// time limit.
constexpr std::uint32_t kGuardTimer = 0x7A7A;
constexpr std::uint32_t kCanvasId = 11000;

// The instance lock, the instance socket and the private files of this test
// process go to a folder of its own, away from a saver the user runs.
// Child processes inherit it. The folder goes when the test program ends.
void usePrivateRuntimeFolder() {
  static const TemporaryFolder folder;
  static const bool set = [] {
    // With an empty path the environment stays as it was.
    if (!folder.path().empty()) {
      setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
      setenv("HOME", folder.path().c_str(), 1);
    }
    return true;
  }();
  (void)set;
}

} // namespace

backend::Event tapAt(std::int32_t x, std::int32_t y, int button) { return backend::Event::tapAt(x, y, button); }

backend::Event keyPress(std::uint32_t keyCode, bool alt) { return backend::Event::keyPress(keyCode, alt); }

backend::Event activationChange(bool active) { return backend::Event::activationChange(active); }

backend::Event closeRequest() { return backend::Event::closeRequest(); }

void DeviceTest::SetUp() {
  usePrivateRuntimeFolder();
  fresh_state::resetAll();

  backend::headless::Options options;
  options.virtualTime = true;
  backend_ = std::make_unique<backend::headless::HeadlessBackend>(std::move(options));
  session_.emplace(*backend_);
}

void DeviceTest::TearDown() {
  // The session was built on the backend, so it goes first and the backend last.
  session_.reset();
  fresh_state::resetAll();
  backend_.reset();
}

bool DeviceTest::runUntilQuit(wm::Hwnd guard, std::uint32_t limitMs) {
  wm::setTimer(guard, kGuardTimer, limitMs, nullptr);
  wm::Msg msg;
  bool quit = false;
  while (true) {
    if (!wm::getMessage(&msg, wm::Hwnd{}, 0, 0)) {
      quit = true;
      break;
    }
    // The guard's message is swallowed here, so it does not reach the window under test.
    if (msg.message == wm::WM_TIMER && msg.hwnd == guard && msg.wParam == kGuardTimer) {
      break;
    }
    wm::translateMessage(&msg);
    wm::dispatchMessage(&msg);
  }
  wm::killTimer(guard, kGuardTimer);
  return quit;
}

std::uint32_t DeviceTest::nextTimerOf(wm::Hwnd window, std::uint32_t limitMs) {
  wm::setTimer(window, kGuardTimer, limitMs, nullptr);
  wm::Msg msg;
  std::uint32_t id = 0;
  while (true) {
    if (!wm::getMessage(&msg, wm::Hwnd{}, 0, 0)) {
      // A quit does not end this search; only a timer of this window or the limit does.
      continue;
    }
    if (msg.message == wm::WM_TIMER && msg.hwnd == window) {
      // 0 stands for the limit. The timer found is not dispatched, so its handler has not run when
      // the id comes back.
      id = msg.wParam == kGuardTimer ? 0 : msg.wParam;
      break;
    }
    wm::translateMessage(&msg);
    wm::dispatchMessage(&msg);
  }
  wm::killTimer(window, kGuardTimer);
  return id;
}

CanvasRecorder::CanvasRecorder(backend::Backend& backend, std::function<void(const std::vector<Frame>&)> onFrame)
    : backend_(backend), onFrame_(std::move(onFrame)) {
  // The hook captures this, which is why the destructor has to clear it.
  wm::device::setPaintHook([this](wm::Hwnd window) {
    if (wm::getWindowId(window) != kCanvasId) {
      otherPaints_.push_back(window);
      return;
    }
    frames_.push_back({backend_.now(), sceneNumber});
    if (onFrame_) {
      onFrame_(frames_);
    }
  });
}

CanvasRecorder::~CanvasRecorder() { wm::device::setPaintHook(nullptr); }

std::size_t CanvasRecorder::paintsOf(wm::Hwnd window) const {
  // Paints of the canvas go to frames_ instead, so asking for the canvas gives 0.
  return static_cast<std::size_t>(std::count(otherPaints_.begin(), otherPaints_.end(), window));
}

} // namespace apptest
