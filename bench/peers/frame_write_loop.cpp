// The least a 20-frames-a-second show can cost without a display: every 50 ms,
// write one 240x320 frame of 32-bit pixels, then sleep to the next frame's
// time (one wake-up a frame). bench/cpu-use measures the headless saver beside
// it, since what a frame's memory costs after a sleep drifts with the machine.
// Runs until it is killed.

#include "bench/peers/show_pattern.h"

#include <cstdint>
#include <vector>

int main() {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(peers::kWidth) * peers::kHeight);
  peers::FrameClock clock;
  for (std::uint32_t n = 0;; ++n) {
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i) * n;
    // Keeps the writes from being left out.
    asm volatile("" : : "r"(frame.data()) : "memory");
    clock.sleep();
  }
}
