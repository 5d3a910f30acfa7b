#include "pictures/picture_catalogue.h"

#include <algorithm>

namespace {

constexpr std::int32_t kScreenWidth = 240;
constexpr std::int32_t kScreenHeight = 320;
constexpr std::int32_t kLetterboxHeight = 131;
constexpr std::int32_t kShortLetterboxHeight = 130;

struct Group {
  std::int32_t first;
  std::int32_t last;
  std::int32_t width;
  std::int32_t height;
};

// The pictures by group, in id order. Within a frame run every frame has the
// run's size except where a group of its own says otherwise (319).
constexpr Group kGroups[] = {
    {166, 166, kScreenWidth, kScreenHeight},         // full-screen still
    {172, 181, kScreenWidth, kLetterboxHeight},      // opening ident run
    {182, 182, 242, 107},                            // still, never shown
    {183, 226, kScreenWidth, kLetterboxHeight},      // title sequence run
    {270, 270, 480, 206},                            // wide: pan, then zoom
    {271, 286, kScreenWidth, kScreenHeight},         // light-burst run
    {287, 305, kScreenWidth, kLetterboxHeight},      // letterbox run
    {306, 318, kScreenWidth, kLetterboxHeight},      // letterbox run ...
    {319, 319, kScreenWidth, kShortLetterboxHeight}, // ... one frame a row shorter
    {320, 324, kScreenWidth, kLetterboxHeight},      // ... end of the run
    {325, 325, kScreenWidth, kScreenHeight},         // full-screen still
    {326, 326, 646, 320},                            // wide pictures for panning
    {327, 327, 529, 320},
    {328, 328, 546, 298},
    {329, 330, kScreenWidth, kShortLetterboxHeight}, // letterbox stills
    {331, 331, kScreenWidth, kLetterboxHeight},
    {332, 333, kScreenWidth, kShortLetterboxHeight},
    {334, 337, kScreenWidth, kLetterboxHeight},
    {338, 339, kScreenWidth, kShortLetterboxHeight},
    {340, 358, kScreenWidth, kLetterboxHeight},      // letterbox run
    {359, 359, kScreenWidth, kShortLetterboxHeight}, // letterbox still
    {360, 360, kScreenWidth, kScreenHeight},         // full-screen title still
};

constexpr std::array<CataloguePicture, kPictureCount> expand() {
  std::array<CataloguePicture, kPictureCount> pictures{};
  std::size_t n = 0;
  for (const Group& group : kGroups) {
    for (std::int32_t id = group.first; id <= group.last; ++id) {
      pictures[n++] = CataloguePicture{id, group.width, group.height};
    }
  }
  return pictures;
}

constexpr std::size_t countPictures() {
  std::size_t n = 0;
  for (const Group& group : kGroups) {
    n += static_cast<std::size_t>(group.last - group.first + 1);
  }
  return n;
}
static_assert(countPictures() == kPictureCount);

} // namespace

constinit const std::array<CataloguePicture, kPictureCount> kPictureCatalogue = expand();

const CataloguePicture* findCataloguePicture(std::int32_t id) {
  const auto* found = std::lower_bound(kPictureCatalogue.begin(), kPictureCatalogue.end(), id,
                                       [](const CataloguePicture& p, std::int32_t key) { return p.id < key; });
  return found != kPictureCatalogue.end() && found->id == id ? found : nullptr;
}
