// The least a 20-frames-a-second show can cost without a display: every 50 ms,
// write one 240x320 frame of 32-bit pixels and make the frame's picture loads
// as the saver must (each picture of the show's pattern, from the render
// tool's trace, through a temporary file into the JPEG library), then sleep to
// the next frame's time (one wake-up a frame). bench/cpu-use measures the
// headless saver beside it, since what a frame's memory costs after a sleep
// drifts with the machine. Runs until it is killed.
//
//   frame_write_loop TRACE.csv

#include "bench/peers/library_decode.h"
#include "bench/peers/show_pattern.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_write_loop TRACE.csv\n");
    return 2;
  }
  auto pattern = peers::readShowPattern(argv[1]);
  if (!pattern) return 1;
  peers::Replay replay(std::move(*pattern));
  std::vector<unsigned char> decoded;
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(peers::kWidth) * peers::kHeight);
  peers::FrameClock clock;
  for (std::uint32_t n = 0;; ++n) {
    benchpeers::decodePicturesThroughFile(replay.next().pictures, decoded);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i) * n;
    // Keeps the writes from being left out.
    asm volatile("" : : "r"(frame.data()) : "memory");
    clock.sleep();
  }
}
