// The fader's tint pass over a full 240x320 working bitmap, side by side with
// a plain memcpy of the same bytes.

#include "bench/goals/goal_report.h"
#include "effects/fader.h"
#include "effects/tint_pass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kWidth = 240;
constexpr std::int32_t kHeight = 320;
constexpr std::size_t kBytes = static_cast<std::size_t>(tintRowStride(kWidth)) * kHeight;

// A picture-like block: every byte different from its neighbours, none black.
std::vector<std::uint8_t> pictureBytes() {
  std::vector<std::uint8_t> bytes(kBytes);
  for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<std::uint8_t>(1 + (i * 37 + i / 720 * 11) % 254);
  return bytes;
}

// A level of every fade of the show: darkening to black.
void tintPassFullScreen(benchmark::State& state) {
  std::vector<std::uint8_t> pixels = pictureBytes();
  cFader engine;
  std::int32_t level = 0;
  for (auto _ : state) {
    engine.tint(pixels.data(), kWidth, kHeight, 0, 10 + level, 0);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    level = (level + 20) % 240;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}

void memcpyFullScreen(benchmark::State& state) {
  const std::vector<std::uint8_t> from = pictureBytes();
  std::vector<std::uint8_t> to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}

} // namespace

BENCHMARK(tintPassFullScreen);
BENCHMARK(memcpyFullScreen);

int main(int argc, char** argv) {
  return benchgoals::runAndJudge(argc, argv, [](const benchgoals::Results& results) {
    return std::vector<benchgoals::Goal>{
        benchgoals::slowdown("tint pass / memcpy", results, "tintPassFullScreen", "memcpyFullScreen", 2.5)};
  });
}
