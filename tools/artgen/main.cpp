// vorlex_artgen <outdir>: draws every picture of the show and writes <outdir>/<id>.jpg.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/jpeg_writer.h"
#include "tools/artgen/picture.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vorlex_artgen <outdir>\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "vorlex_artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }

  std::size_t total = 0;
  std::size_t largest = 0;
  int largestId = 0;
  for (const artgen::CatalogueEntry& entry : artgen::catalogue()) {
    const artgen::Canvas canvas = artgen::drawPicture(entry);
    const artgen::EncodedPicture jpeg =
        artgen::encodeJpegWithin(canvas.toRgb8(), entry.width, entry.height, entry.targetBytes);
    const std::filesystem::path file = outDir / (std::to_string(entry.id) + ".jpg");
    if (!writeFile(file, jpeg.bytes)) {
      std::fprintf(stderr, "vorlex_artgen: cannot write %s\n", file.c_str());
      return 1;
    }
    total += jpeg.bytes.size();
    if (jpeg.bytes.size() > largest) {
      largest = jpeg.bytes.size();
      largestId = entry.id;
    }
  }
  std::printf("vorlex_artgen: %zu pictures, %zu bytes in all, largest %d.jpg at %zu bytes\n",
              artgen::catalogue().size(), total, largestId, largest);
  return 0;
}
