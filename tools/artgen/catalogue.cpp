#include "tools/artgen/catalogue.h"

#include "pictures/picture_catalogue.h"

#include <stdexcept>
#include <string>

namespace artgen {
namespace {

constexpr int kKiB = 1024;

// What the artwork adds to the show's catalogue of sizes: for each group of
// ids, what kind of picture it is, whether its pictures are the frames of one
// run or stills on their own, and the size its JPEG files aim at.
struct Look {
  int first;
  int last; // inclusive
  Kind kind;
  bool frameRun;
  int targetBytes;
};

constexpr Look kLooks[] = {
    {166, 166, Kind::Portrait, false, 24 * kKiB},      {172, 181, Kind::Ident, true, 7 * kKiB},
    {182, 182, Kind::SmallStill, false, 6 * kKiB},     {183, 226, Kind::TitleSequence, true, 13 * kKiB / 2},
    {270, 270, Kind::Panorama, false, 30 * kKiB},      {271, 286, Kind::LightBurst, true, 7 * kKiB},
    {287, 305, Kind::ChaseClip, true, 13 * kKiB / 2},  {306, 324, Kind::RunnerClip, true, 13 * kKiB / 2},
    {325, 325, Kind::Portrait, false, 24 * kKiB},      {326, 326, Kind::Panorama, false, 41 * kKiB},
    {327, 327, Kind::Panorama, false, 43 * kKiB},      {328, 328, Kind::Panorama, false, 36 * kKiB},
    {329, 339, Kind::LetterboxStill, false, 8 * kKiB}, {340, 358, Kind::SparksClip, true, 13 * kKiB / 2},
    {359, 359, Kind::LetterboxStill, false, 8 * kKiB}, {360, 360, Kind::TitleStill, false, 26 * kKiB},
};

const Look& lookOf(int id) {
  for (const Look& look : kLooks)
    if (id >= look.first && id <= look.last) return look;
  throw std::logic_error("picture " + std::to_string(id) + " has no look");
}

std::vector<CatalogueEntry> build() {
  std::vector<CatalogueEntry> c;
  c.reserve(kPictureCatalogue.size());
  for (const CataloguePicture& picture : kPictureCatalogue) {
    const Look& look = lookOf(picture.id);
    const int frame = look.frameRun ? picture.id - look.first : 0;
    const int frameCount = look.frameRun ? look.last - look.first + 1 : 1;
    c.push_back({picture.id, picture.width, picture.height, look.kind, frame, frameCount, look.targetBytes});
  }
  return c;
}

} // namespace

const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> entries = build();
  return entries;
}

} // namespace artgen
