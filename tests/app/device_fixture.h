#pragma once
// A fresh device for every test: the headless backend in virtual time, the
// home page on the screen, no windows, and the shell's and the show's globals
// as at process start. The instance lock and socket of the test process go to
// a private runtime folder, so a saver the user runs is neither seen nor
// blocked.

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/startup/startup.h"
#include "platform/wm/wm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace apptest {

class DeviceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  backend::headless::HeadlessBackend& backend() { return *backend_; }

  // Runs the message loop until the quit message (true) or until `limitMs`
  // device milliseconds have passed without one (false). Dispatches everything
  // else as the entry function's loop does.
  // A guard timer on `guard` bounds the wait.
  bool runUntilQuit(wm::Hwnd guard, std::uint32_t limitMs = 1000);

  // The id of the first WM_TIMER for `window` within `limitMs`, or 0 when none
  // comes; every other message is dispatched meanwhile, a quit ignored.
  std::uint32_t nextTimerOf(wm::Hwnd window, std::uint32_t limitMs = 1000);

private:
  std::unique_ptr<backend::headless::HeadlessBackend> backend_;
  std::optional<startup::Session> session_;
};

// Input events as the backend gives them.
backend::Event tapAt(std::int32_t x, std::int32_t y, int button = 1);
backend::Event keyPress(std::uint32_t keyCode, bool alt = false);
backend::Event activationChange(bool active);
backend::Event closeRequest();

// A frame of the show as the paint hook saw it.
struct Frame {
  std::uint64_t time = 0;
  std::int32_t scene = 0;
};

// Records every paint of the saver's canvas; `onFrame` runs after each.
class CanvasRecorder {
public:
  explicit CanvasRecorder(backend::Backend& backend, std::function<void(const std::vector<Frame>&)> onFrame = {});
  ~CanvasRecorder();
  CanvasRecorder(const CanvasRecorder&) = delete;
  CanvasRecorder& operator=(const CanvasRecorder&) = delete;

  const std::vector<Frame>& frames() const { return frames_; }
  // Paints of windows other than the canvas, by window.
  std::size_t paintsOf(wm::Hwnd window) const;

private:
  backend::Backend& backend_;
  std::vector<Frame> frames_;
  std::vector<wm::Hwnd> otherPaints_;
  std::function<void(const std::vector<Frame>&)> onFrame_;
};

} // namespace apptest
