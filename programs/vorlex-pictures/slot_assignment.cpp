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

bool isWide(const SlotShape& slot) { return slot.shape.width > kScreenWidth; }

// The wide pictures, the letterbox stills and the full-screen ones: photos are
// swapped only between slots of one kind, so that each still suits its slot.
int kindOf(const SlotShape& slot) { return isWide(slot) ? 0 : slot.shape.width >= slot.shape.height ? 1 : 2; }

// Slot `slot` shares its photo with a slot the show plays next to it.
bool clashes(std::size_t slot, const std::vector<std::size_t>& chosen, const std::vector<Neighbours>& neighbours) {
  return std::any_of(neighbours.begin(), neighbours.end(), [&](const Neighbours& pair) {
    return (pair.first == slot || pair.second == slot) && pair.first != pair.second &&
           chosen[pair.first] == chosen[pair.second];
  });
}

// Swaps photos between slots until no two neighbours share one, as far as
// that can be done: each clash is mended by the swap with the nearest slot of
// its kind in the ranking that leaves neither slot clashing. Swaps keep every
// photo in use.
void keepNeighboursApart(const std::vector<SlotShape>& slots, const std::vector<std::size_t>& slotOrder,
                         const std::vector<Neighbours>& neighbours, std::vector<std::size_t>& chosen) {
  const std::size_t n = slotOrder.size();
  for (std::size_t pass = 0; pass < n; ++pass) {
    bool mended = false;
    for (std::size_t rank = 0; rank < n; ++rank) {
      const std::size_t slot = slotOrder[rank];
      if (!clashes(slot, chosen, neighbours)) continue;
      bool swapped = false;
      for (std::size_t distance = 1; distance < n && !swapped; ++distance) {
        for (const std::size_t other : {rank + distance, rank - distance}) {
          if (other >= n) continue; // also catches rank - distance below zero
          const std::size_t candidate = slotOrder[other];
          if (chosen[candidate] == chosen[slot] || kindOf(slots[candidate]) != kindOf(slots[slot])) continue;
          std::swap(chosen[slot], chosen[candidate]);
          if (!clashes(slot, chosen, neighbours) && !clashes(candidate, chosen, neighbours)) {
            swapped = true;
            break;
          }
          std::swap(chosen[slot], chosen[candidate]);
        }
      }
      mended = mended || swapped;
    }
    if (!mended) return;
  }
}

} // namespace

std::vector<std::size_t> assignPhotos(const std::vector<SlotShape>& slots, const std::vector<PhotoShape>& photos,
                                      const std::vector<Neighbours>& neighbours) {
  if (photos.empty()) return {};
  auto slotOrder = widestFirst(slots, [](const SlotShape& a, const SlotShape& b) { return a.id < b.id; });
  std::stable_partition(slotOrder.begin(), slotOrder.end(), [&](std::size_t slot) { return isWide(slots[slot]); });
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
  keepNeighboursApart(slots, slotOrder, neighbours, chosen);
  return chosen;
}

} // namespace photos
