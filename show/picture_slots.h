#pragma once
// The pictures of the show that a person's own photographs may stand in for:
// every still and wide picture that the looping part of the script fades, pans
// or zooms. The opening's title still and the frames of the runs stay the
// show's own.

#include "show/scene_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace picture_slots_detail {

constexpr std::int32_t loopStart() {
  for (const Scene& scene : kScript) {
    if (std::holds_alternative<LoopStep>(scene.step)) return std::get<LoopStep>(scene.step).toScene;
  }
  return 0;
}

constexpr std::int32_t pictureOf(const SceneStep& step) {
  // std::get rather than std::get_if: the sanitizer build's compiler does not
  // take the latter's pointer test as a constant expression.
  if (std::holds_alternative<PictureFadeStep>(step)) return std::get<PictureFadeStep>(step).picture;
  if (std::holds_alternative<PanStep>(step)) return std::get<PanStep>(step).picture;
  if (std::holds_alternative<ZoomStep>(step)) return std::get<ZoomStep>(step).picture;
  return 0;
}

// The slots in the order the show first shows them, each once; the rest of
// the array is 0.
constexpr std::array<std::int32_t, kScript.size()> slotsInShowOrder() {
  std::array<std::int32_t, kScript.size()> ids{};
  std::size_t n = 0;
  for (std::size_t scene = static_cast<std::size_t>(loopStart()); scene < kScript.size(); ++scene) {
    const std::int32_t id = pictureOf(kScript[scene].step);
    if (id != 0 && std::find(ids.begin(), ids.begin() + n, id) == ids.begin() + n) ids[n++] = id;
  }
  return ids;
}

constexpr std::size_t slotCount() {
  const auto ids = slotsInShowOrder();
  return static_cast<std::size_t>(std::count_if(ids.begin(), ids.end(), [](std::int32_t id) { return id != 0; }));
}

} // namespace picture_slots_detail

inline constexpr std::size_t kPictureSlotCount = picture_slots_detail::slotCount();

// The slots in ascending id order.
inline constexpr std::array<std::int32_t, kPictureSlotCount> kPictureSlots = [] {
  const auto all = picture_slots_detail::slotsInShowOrder();
  std::array<std::int32_t, kPictureSlotCount> ids{};
  std::copy(all.begin(), all.begin() + kPictureSlotCount, ids.begin());
  std::sort(ids.begin(), ids.end());
  return ids;
}();

constexpr bool isPictureSlot(std::int32_t id) {
  return std::find(kPictureSlots.begin(), kPictureSlots.end(), id) != kPictureSlots.end();
}
