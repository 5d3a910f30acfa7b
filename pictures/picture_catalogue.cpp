#include "pictures/picture_catalogue.h"

#include "common/system_facts.h"

#include <algorithm>

namespace {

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
    {166, 166, kSurfaceWidth, kSurfaceHeight},        // full-screen still
    {172, 181, kSurfaceWidth, kLetterboxHeight},      // opening ident run
    {182, 182, 242, 107},                             // still, never shown
    {183, 226, kSurfaceWidth, kLetterboxHeight},      // title sequence run
    {270, 270, 480, 206},                             // wide: pan, then zoom
    {271, 286, kSurfaceWidth, kSurfaceHeight},        // light-burst run
    {287, 305, kSurfaceWidth, kLetterboxHeight},      // letterbox run
    {306, 318, kSurfaceWidth, kLetterboxHeight},      // letterbox run ...
    {319, 319, kSurfaceWidth, kShortLetterboxHeight}, // ... one frame a row shorter
    {320, 324, kSurfaceWidth, kLetterboxHeight},      // ... end of the run
    {325, 325, kSurfaceWidth, kSurfaceHeight},        // full-screen still
    {326, 326, 646, kSurfaceHeight},                  // wide pictures for panning
    {327, 327, 529, kSurfaceHeight},
    {328, 328, 546, 298},
    {329, 330, kSurfaceWidth, kShortLetterboxHeight}, // letterbox stills
    {331, 331, kSurfaceWidth, kLetterboxHeight},
    {332, 333, kSurfaceWidth, kShortLetterboxHeight},
    {334, 337, kSurfaceWidth, kLetterboxHeight},
    {338, 339, kSurfaceWidth, kShortLetterboxHeight},
    {340, 358, kSurfaceWidth, kLetterboxHeight},      // letterbox run
    {359, 359, kSurfaceWidth, kShortLetterboxHeight}, // letterbox still
    {360, 360, kSurfaceWidth, kSurfaceHeight},        // full-screen title still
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
