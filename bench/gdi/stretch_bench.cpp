// The resampling stretch of a zoom frame (a 240x206 still magnified by 1.25,
// both axes linear) side by side with a plain copy of the same destination.

#include "bench/goals/goal_report.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/diagnostics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::int32_t kWidth = 240;
constexpr std::int32_t kHeight = 206;
// The source rectangle of the zoom at 125 %.
constexpr std::int32_t kSourceWidth = kWidth * 100 / 125;
constexpr std::int32_t kSourceHeight = kHeight * 100 / 125;

// A picture and a frame of its size, each in a memory context of its own.
class Contexts {
public:
  Contexts() {
    gdi::device::reset();
    picture_ = gdi::createCompatibleBitmap(gdi::Dc{}, kWidth, kHeight);
    frame_ = gdi::createCompatibleBitmap(gdi::Dc{}, kWidth, kHeight);
    from_ = gdi::createCompatibleDc(gdi::Dc{});
    onto_ = gdi::createCompatibleDc(gdi::Dc{});
    gdi::selectObject(from_, picture_);
    gdi::selectObject(onto_, frame_);
    gdi::device::PixelView view;
    if (gdi::device::view(picture_, &view)) {
      for (std::int32_t y = 0; y < view.height; ++y) {
        std::uint8_t* row = view.bits + y * view.stride;
        for (std::int32_t i = 0; i < view.width * view.bytesPerPixel; ++i) {
          row[i] = static_cast<std::uint8_t>(1 + (i * 37 + y * 11) % 254);
        }
      }
    }
  }
  ~Contexts() {
    gdi::deleteDc(onto_);
    gdi::deleteDc(from_);
    gdi::deleteObject(frame_);
    gdi::deleteObject(picture_);
    gdi::device::reset();
  }
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;
  gdi::Dc from() const { return from_; }
  gdi::Dc onto() const { return onto_; }

private:
  gdi::Bitmap picture_, frame_;
  gdi::Dc from_, onto_;
};

void zoomStretch(benchmark::State& state) {
  const Contexts c;
  const std::int32_t left = (kWidth - kSourceWidth) / 2;
  const std::int32_t top = (kHeight - kSourceHeight) / 2;
  for (auto _ : state) {
    gdi::stretchBlt(c.onto(), 0, 0, kWidth, kHeight, c.from(), left, top, kSourceWidth, kSourceHeight,
                    gdi::kSrcCopy);
    benchmark::ClobberMemory();
  }
}

void plainCopy(benchmark::State& state) {
  const Contexts c;
  for (auto _ : state) {
    gdi::bitBlt(c.onto(), 0, 0, kWidth, kHeight, c.from(), 0, 0, gdi::kSrcCopy);
    benchmark::ClobberMemory();
  }
}

} // namespace

BENCHMARK(zoomStretch);
BENCHMARK(plainCopy);

int main(int argc, char** argv) {
  return benchgoals::runAndJudge(argc, argv, [](const benchgoals::Results& results) {
    return std::vector<benchgoals::Goal>{
        benchgoals::slowdown("zoom stretch / plain copy", results, "zoomStretch", "plainCopy", 15)};
  });
}
