// loadPictureResource on real pictures of the catalogue, side by side with the
// library decoding the same bytes from memory into a plain buffer: what the
// resource's trip through the temporary file and the bitmap builder cost.

#include "bench/goals/goal_report.h"
#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "platform/res/res.h"

#include <benchmark/benchmark.h>

#include <cstdio>
// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>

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

struct Bytes {
  const unsigned char* data = nullptr;
  unsigned long size = 0;
};

Bytes resourceBytes(std::int32_t id) {
  const res::Hrsrc found = res::findResource(base::kModuleInstance, id, res::kTypeJpg);
  if (!found) return {};
  return {static_cast<const unsigned char*>(res::loadResource(base::kModuleInstance, found)),
          res::sizeofResource(base::kModuleInstance, found)};
}

// The library alone: memory source, default parameters, rows into `out`.
void decodeFromMemory(const Bytes& bytes, std::vector<unsigned char>& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data, bytes.size);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  const std::size_t rowBytes = std::size_t{cinfo.output_width} * static_cast<std::size_t>(cinfo.output_components);
  out.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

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

void decodeMemory(benchmark::State& state, std::int32_t id) {
  const Bytes bytes = resourceBytes(id);
  if (!bytes.data) {
    state.SkipWithError("no such picture");
    return;
  }
  std::vector<unsigned char> out;
  for (auto _ : state) {
    decodeFromMemory(bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
}

std::string loadName(const Size& size) { return std::string("loadPictureResource/") + size.name; }
std::string memoryName(const Size& size) { return std::string("jpegMemorySource/") + size.name; }

} // namespace

int main(int argc, char** argv) {
  for (const Size& size : kSizes) {
    const std::int32_t id = pictureOfSize(size);
    benchmark::RegisterBenchmark(loadName(size).c_str(), loadResource, id)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(memoryName(size).c_str(), decodeMemory, id)->Unit(benchmark::kMicrosecond);
  }
  return benchgoals::runAndJudge(argc, argv, [](const benchgoals::Results& results) {
    std::vector<benchgoals::Goal> goals;
    for (const Size& size : kSizes) {
      goals.push_back(benchgoals::slowdown(std::string("loadPictureResource / jpeg_mem_src, ") + size.name +
                                               " (id " + std::to_string(pictureOfSize(size)) + ")",
                                           results, loadName(size), memoryName(size), 1.25));
    }
    return goals;
  });
}
