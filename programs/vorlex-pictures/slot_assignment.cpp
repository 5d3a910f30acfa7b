#include "programs/vorlex-pictures/slot_assignment.h"

#include <algorithm>
#include <numeric>

namespace photos {
namespace {

// a is wider than b (width/height compared without division).
bool wider(Shape a, Shape b) { return std::int64_t{a.width} * b.height > std::int64_t{b.width} * a.height; }

template <class T, class Tie>
std::vector<std::size_t> widestFirst(const std::vector<T>& items, Tie tie) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (wider(items[a].shape, items[b].shape)) return true;
    if (wider(items[b].shape, items[a].shape)) return false;
    return tie(items[a], items[b]);
  });
  return order;
}

} // namespace

std::vector<std::size_t> assignPhotos(const std::vector<SlotShape>& slots, const std::vector<PhotoShape>& photos) {
  if (photos.empty()) return {};
  auto slotOrder = widestFirst(slots, [](const SlotShape& a, const SlotShape& b) { return a.id < b.id; });
  std::stable_partition(slotOrder.begin(), slotOrder.end(),
                        [&](std::size_t slot) { return slots[slot].shape.width > kScreenWidth; });
  const auto photoOrder = widestFirst(photos, [](const PhotoShape& a, const PhotoShape& b) {
    return a.name < b.name ||
           (a.name == b.name && (a.shape.width < b.shape.width ||
                                 (a.shape.width == b.shape.width && a.shape.height < b.shape.height)));
  });
  std::vector<std::size_t> chosen(slots.size());
  const std::size_t n = slots.size();
  const std::size_t m = photos.size();
  for (std::size_t rank = 0; rank < n; ++rank) {
    // Spread over the photos: all of them are used when m <= n, and the
    // widest and the tallest always are.
    const std::size_t photoRank = n <= 1 ? 0 : m <= n ? rank * m / n : rank * (m - 1) / (n - 1);
    chosen[slotOrder[rank]] = photoOrder[photoRank];
  }
  return chosen;
}

} // namespace photos
