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
    if (const auto* loop = std::get_if<LoopStep>(&scene.step)) return loop->toScene;
  }
  return 0;
}

constexpr std::int32_t pictureOf(const SceneStep& step) {
  if (const auto* fade = std::get_if<PictureFadeStep>(&step)) return fade->picture;
  if (const auto* pan = std::get_if<PanStep>(&step)) return pan->picture;
  if (const auto* zoom = std::get_if<ZoomStep>(&step)) return zoom->picture;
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
