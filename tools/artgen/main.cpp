// vorlex_artgen <outdir> [id ...]: draws every picture of the show (or only the
// ids given) and writes <outdir>/<id>.jpg, then prints the total size, the
// largest file and the time taken.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/jpeg_writer.h"
#include "tools/artgen/render.h"

namespace {

// A failed open needs no test of its own: writing to a stream that never opened fails too, and the
// check at the end sees it.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorlex_artgen <outdir> [id ...]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  std::set<int> only;
  // The set drops repeated ids, and if it stays empty no filter applies. atoi gives 0 for text
  // that is not a number.
  for (int i = 2; i < argc; ++i) only.insert(std::atoi(argv[i]));
  std::vector<artgen::CatalogueEntry> entries;
  // Entries keep the catalogue's order, whatever order the ids were typed in; an id the catalogue
  // lacks selects nothing.
  for (const artgen::CatalogueEntry& e : artgen::catalogue())
    if (only.empty() || only.count(e.id) != 0) entries.push_back(e);

  const std::filesystem::path outDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "vorlex_artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }

  // hardware_concurrency may return 0 when the count is unknown, so the result is held to 1 to 8:
  // 0 gives 1, 16 gives 8.
  const unsigned threads = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  const std::vector<artgen::EncodedPicture> pictures = artgen::renderPictures(entries, threads);
  std::size_t total = 0;
  std::size_t largest = 0;
  int largestId = 0;
  // Pictures are paired with entries by index alone, so renderPictures must return one for each
  // entry, in the same order.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::uint8_t>& bytes = pictures[i].bytes;
    const std::filesystem::path file = outDir / (std::to_string(entries[i].id) + ".jpg");
    // The first failed write ends the run with status 1; files written before it stay on disk.
    if (!writeFile(file, bytes)) {
      std::fprintf(stderr, "vorlex_artgen: cannot write %s\n", file.c_str());
      return 1;
    }
    total += bytes.size();
    // On a tie the earlier picture keeps the title.
    if (bytes.size() > largest) {
      largest = bytes.size();
      largestId = entries[i].id;
    }
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::printf("vorlex_artgen: %zu pictures, %zu bytes in all, largest %d.jpg at %zu bytes (%lld ms)\n",
              entries.size(), total, largestId, largest, static_cast<long long>(ms.count()));
  return 0;
}
