/*
 * Works out which catalogue pictures photos can replace and which of them follow each other in the
 * show's loop. The pairs hold indices into the slot list passed in, not ids, so they are good only
 * with that same list.
 */
#include "programs/vorlex-pictures/show_slots.h"

#include "pictures/picture_catalogue.h"
#include "show/picture_slots.h"

#include <algorithm>

namespace photos {

std::vector<SlotShape> showSlots() {
  std::vector<SlotShape> slots;
  for (const std::int32_t id : kPictureSlots) {
    if (const CataloguePicture* picture = findCataloguePicture(id)) {
      slots.push_back({id, {picture->width, picture->height}});
    }
  }
  return slots;
}

std::vector<Neighbours> showNeighbours(const std::vector<SlotShape>& slots) {
  std::vector<std::size_t> played; // slot indices in the order the loop shows them
  for (std::size_t scene = static_cast<std::size_t>(picture_slots_detail::loopStart()); scene < kScript.size();
       ++scene) {
    const std::int32_t id = picture_slots_detail::pictureOf(kScript[scene].step);
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const SlotShape& s) { return s.id == id; });
    // Scenes without a slot are skipped, so the pictures on either side of them count as
    // neighbours.
    if (slot == slots.end()) continue;
    const auto index = static_cast<std::size_t>(slot - slots.begin());
    if (played.empty() || played.back() != index) played.push_back(index);
  }
  std::vector<Neighbours> pairs;
  for (std::size_t i = 0; i + 1 < played.size(); ++i) pairs.push_back({played[i], played[i + 1]});
  // Slots played as 0, 1, 2 also give the pair 2 and 0; for 0, 1 the only pair is there already.
  if (played.size() > 2 && played.back() != played.front()) pairs.push_back({played.back(), played.front()});
  return pairs;
}

} // namespace photos
