// loadPictureResource on real pictures of the catalogue, side by side with the
// library decoding the same bytes into a plain buffer, from memory and through
// a temporary file written, read back with the library's stdio source and
// deleted as the load does: what the load costs beyond the library, and
// beyond the file's trip, which the load's design requires.

#include "bench/goals/goal_report.h"
#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "platform/files/files.h"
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

// The library with default parameters, every row into `out`, from the source
// that attachSource sets.
template <typename AttachSource>
void decodeRows(AttachSource attachSource, std::vector<unsigned char>& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  attachSource(&cinfo);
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

// The library alone: memory source.
void decodeFromMemory(const Bytes& bytes, std::vector<unsigned char>& out) {
  decodeRows([&](j_decompress_ptr cinfo) { jpeg_mem_src(cinfo, bytes.data, bytes.size); }, out);
}

// The library reading the bytes back from a temporary file in the load's own
// folder, with the standard stdio source; the file is written and deleted
// each time, as the load does.
void decodeThroughFile(const Bytes& bytes, std::vector<unsigned char>& out) {
  constexpr const char16_t* kName = u"decode-bench.jpg";
  const files::Hfile file = files::createForWrite(kName);
  std::uint32_t written = 0;
  files::write(file, bytes.data, static_cast<std::uint32_t>(bytes.size), &written);
  files::close(file);
  std::FILE* stream = files::wfopen(kName, u"rb");
  if (stream == nullptr) return;
  decodeRows([&](j_decompress_ptr cinfo) { jpeg_stdio_src(cinfo, stream); }, out);
  std::fclose(stream);
  files::deleteFile(kName);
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

void decodeFile(benchmark::State& state, std::int32_t id) {
  const Bytes bytes = resourceBytes(id);
  if (!bytes.data) {
    state.SkipWithError("no such picture");
    return;
  }
  std::vector<unsigned char> out;
  for (auto _ : state) {
    decodeThroughFile(bytes, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (out.empty()) state.SkipWithError("the temporary file could not be read back");
}

std::string loadName(const Size& size) { return std::string("loadPictureResource/") + size.name; }
std::string memoryName(const Size& size) { return std::string("jpegMemorySource/") + size.name; }
std::string fileName(const Size& size) { return std::string("jpegThroughFile/") + size.name; }

} // namespace

int main(int argc, char** argv) {
  for (const Size& size : kSizes) {
    const std::int32_t id = pictureOfSize(size);
    benchmark::RegisterBenchmark(loadName(size).c_str(), loadResource, id)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(memoryName(size).c_str(), decodeMemory, id)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(fileName(size).c_str(), decodeFile, id)->Unit(benchmark::kMicrosecond);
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
