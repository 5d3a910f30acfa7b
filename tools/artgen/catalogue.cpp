#include "tools/artgen/catalogue.h"

namespace artgen {
namespace {

constexpr int kKiB = 1024;

void addRun(std::vector<CatalogueEntry>& out, int firstId, int lastId, int width, int height, Kind kind,
            int targetBytes) {
  const int count = lastId - firstId + 1;
  for (int id = firstId; id <= lastId; ++id)
    out.push_back({id, width, height, kind, id - firstId, count, targetBytes});
}

void addStill(std::vector<CatalogueEntry>& out, int id, int width, int height, Kind kind, int targetBytes) {
  out.push_back({id, width, height, kind, 0, 1, targetBytes});
}

std::vector<CatalogueEntry> build() {
  std::vector<CatalogueEntry> c;
  addStill(c, 166, 240, 320, Kind::Portrait, 24 * kKiB);
  addRun(c, 172, 181, 240, 131, Kind::Ident, 7 * kKiB);
  addStill(c, 182, 242, 107, Kind::SmallStill, 6 * kKiB);
  addRun(c, 183, 226, 240, 131, Kind::TitleSequence, 13 * kKiB / 2);
  addStill(c, 270, 480, 206, Kind::Panorama, 30 * kKiB);
  addRun(c, 271, 286, 240, 320, Kind::LightBurst, 7 * kKiB);
  addRun(c, 287, 305, 240, 131, Kind::ChaseClip, 13 * kKiB / 2);
  addRun(c, 306, 324, 240, 131, Kind::RunnerClip, 13 * kKiB / 2);
  for (CatalogueEntry& e : c)
    if (e.id == 319) e.height = 130;  // one row shorter than the rest of its run
  addStill(c, 325, 240, 320, Kind::Portrait, 24 * kKiB);
  addStill(c, 326, 646, 320, Kind::Panorama, 41 * kKiB);
  addStill(c, 327, 529, 320, Kind::Panorama, 43 * kKiB);
  addStill(c, 328, 546, 298, Kind::Panorama, 36 * kKiB);
  for (int id = 329; id <= 339; ++id) {
    const bool short130 = id == 329 || id == 330 || id == 332 || id == 333 || id == 338 || id == 339;
    addStill(c, id, 240, short130 ? 130 : 131, Kind::LetterboxStill, 8 * kKiB);
  }
  addRun(c, 340, 358, 240, 131, Kind::SparksClip, 13 * kKiB / 2);
  addStill(c, 359, 240, 130, Kind::LetterboxStill, 8 * kKiB);
  addStill(c, 360, 240, 320, Kind::TitleStill, 26 * kKiB);
  return c;
}

}  // namespace

const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> entries = build();
  return entries;
}

}  // namespace artgen
