#pragma once
// The show's own pattern of change, frame by frame, as the render tool's trace
// records it (vorlex-render --trace FILE.csv): for each frame the rows of the
// 240x320 screen that differ from the frame before, and the pictures the frame
// loaded. The floors replay it, so that they change exactly what the show
// changes and load what it loads, and nothing more.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace peers {

inline constexpr int kWidth = 240;
inline constexpr int kHeight = 320;
inline constexpr auto kFrameInterval = std::chrono::milliseconds(50);

// Rows [top, bottom) of the screen; empty when bottom <= top.
struct Rows {
  int top = 0;
  int bottom = 0;
  bool empty() const { return bottom <= top; }
};

// One frame of the trace.
struct Frame {
  Rows changed;
  std::vector<std::int32_t> pictures; // the ids of the pictures it loaded, in order
};

// The trace's frames from the first; nothing (with a message on standard
// error) when the file cannot be read or is not a trace.
std::optional<std::vector<Frame>> readShowPattern(const std::string& path);

// The frames of the pattern in turn, from the first again after the last.
class Replay {
public:
  explicit Replay(std::vector<Frame> frames) : frames_(std::move(frames)) {}
  const Frame& next() {
    static const Frame none;
    if (frames_.empty()) return none;
    const Frame& frame = frames_[at_];
    at_ = (at_ + 1) % frames_.size();
    return frame;
  }

private:
  std::vector<Frame> frames_;
  std::size_t at_ = 0;
};

// Sleeps to the next frame's time: one wake-up every 50 ms from the start,
// whatever a frame took.
class FrameClock {
public:
  void sleep() {
    next_ += kFrameInterval;
    std::this_thread::sleep_until(next_);
  }

private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

} // namespace peers
