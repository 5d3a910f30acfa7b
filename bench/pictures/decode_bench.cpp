// loadPictureResource on real pictures of the catalogue, side by side with the
// library decoding the same bytes into a plain buffer, from memory and through
// a temporary file written, read back with the library's stdio source and
// deleted as the load does: what the load costs beyond the library, and
// beyond the file's trip, which the load's design requires.

#include "bench/goals/goal_report.h"
#include "bench/peers/decode_timing.h"
#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Size {
  const char* name;
  std::int32_t width;
  std::int32_t height;
};

constexpr Size kSizes[] = {{"240x320", 240, 320}, {"240x131", 240, 131}, {"646x320", 646, 320}};

// The first picture of the catalogue with that size.
std::int32_t pictureOfSize(const Size& size) {
  for (const CataloguePicture& p : kPictureCatalogue) {
    if (p.width == size.width && p.height == size.height) return p.id;
  }
  return 0;
}

using benchpeers::resourceBytes;

void loadResource(benchmark::State& state, std::int32_t id) {
  if (!resourceBytes(id).data) {
    state.SkipWithError("no such picture");
    return;
  }
  for (auto _ : state) {
    loadPictureResource(id);
    benchmark::DoNotOptimize(currentPicture);
  }
  if (!currentPicture) state.SkipWithError("the picture did not load");
  gdi::deleteObject(currentPicture);
  currentPicture = {};
}

std::string loadName(const Size& size) { return std::string("loadPictureResource/") + size.name; }
std::string memoryName(const Size& size) { return std::string("jpegMemorySource/") + size.name; }
std::string fileName(const Size& size) { return std::string("jpegThroughFile/") + size.name; }

} // namespace

int main(int argc, char** argv) {
  for (const Size& size : kSizes) {
    const std::int32_t id = pictureOfSize(size);
    benchmark::RegisterBenchmark(loadName(size).c_str(), loadResource, id)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(memoryName(size).c_str(), benchpeers::timeDecode, id,
                                 benchpeers::decodeFromMemory)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(fileName(size).c_str(), benchpeers::timeDecode, id, benchpeers::decodeThroughFile)
        ->Unit(benchmark::kMicrosecond);
  }
  return benchgoals::runAndJudge(argc, argv, [](const benchgoals::Results& results) {
    std::vector<benchgoals::Goal> goals;
    // The goal is on what the load adds to the library and the file's trip:
    // the row buffer and the bitmap builder. Beside the memory source, the
    // file's own trip counts too, and no goal is set.
    for (const Size& size : kSizes) {
      const std::string picture = std::string(size.name) + " (id " + std::to_string(pictureOfSize(size)) + ")";
      goals.push_back(
          benchgoals::slowdown("loadPictureResource / jpeg_stdio_src through the same file trip, " + picture,
                               results, loadName(size), fileName(size), 1.25));
      if (const auto load = results.seconds(loadName(size)), memory = results.seconds(memoryName(size));
          load && memory && *memory > 0) {
        std::printf("loadPictureResource / jpeg_mem_src, %s: %.2fx\n", picture.c_str(), *load / *memory);
      }
    }
    return goals;
  });
}
