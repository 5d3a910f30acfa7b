// The least a 20-frames-a-second show can cost: every 50 ms, write a 240x320
// frame of 32-bit pixels and copy it once, then sleep to the next tick. The
// saver's share of a core in real time is measured beside it (bench/cpu-use),
// since what a frame's memory costs after a sleep drifts with the machine.
// Runs until it is killed.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

int main() {
  constexpr std::size_t kPixels = 240 * 320;
  constexpr auto kTick = std::chrono::milliseconds(50);
  std::vector<std::uint32_t> frame(kPixels);
  std::vector<std::uint32_t> screen(kPixels);
  auto next = std::chrono::steady_clock::now();
  for (std::uint32_t n = 0;; ++n) {
    for (std::size_t i = 0; i < kPixels; ++i) frame[i] = static_cast<std::uint32_t>(i) * n;
    std::memcpy(screen.data(), frame.data(), kPixels * sizeof(std::uint32_t));
    // Keeps the copy from being left out.
    asm volatile("" : : "r"(screen.data()) : "memory");
    next += kTick;
    std::this_thread::sleep_until(next);
  }
}
