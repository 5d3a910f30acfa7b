#include "programs/vorlex-pictures/slot_assignment.h"

#include "common/system_facts.h"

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

bool isWide(const SlotShape& slot) { return slot.shape.width > kSurfaceWidth; }

// The wide pictures, the letterbox stills and the full-screen ones: photos are
// swapped only between slots of one kind, so that each still suits its slot.
int kindOf(const SlotShape& slot) { return isWide(slot) ? 0 : slot.shape.width >= slot.shape.height ? 1 : 2; }

// How many pairs of neighbours share a photo.
std::size_t clashes(const std::vector<std::size_t>& chosen, const std::vector<Neighbours>& neighbours) {
  return static_cast<std::size_t>(std::count_if(neighbours.begin(), neighbours.end(), [&](const Neighbours& pair) {
    return pair.first != pair.second && chosen[pair.first] == chosen[pair.second];
  }));
}

// The pairs of slots of one kind, nearest each other in the ranking first,
// that hold different photos and so may swap them.
std::vector<std::pair<std::size_t, std::size_t>> swaps(const std::vector<SlotShape>& slots,
                                                       const std::vector<std::size_t>& slotOrder) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t distance = 1; distance < slotOrder.size(); ++distance) {
    for (std::size_t rank = 0; rank + distance < slotOrder.size(); ++rank) {
      const std::size_t a = slotOrder[rank];
      const std::size_t b = slotOrder[rank + distance];
      if (kindOf(slots[a]) == kindOf(slots[b])) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

// Swaps photos between slots of one kind while that leaves fewer neighbours
// sharing a photo: the first single swap that does, in the order of swaps();
// when none does, the first two swaps together that do. Swaps keep every
// photo in use, and photos near their place in the ranking.
void keepNeighboursApart(const std::vector<SlotShape>& slots, const std::vector<std::size_t>& slotOrder,
                         const std::vector<Neighbours>& neighbours, std::vector<std::size_t>& chosen) {
  const auto pairs = swaps(slots, slotOrder);
  const auto swap = [&](const std::pair<std::size_t, std::size_t>& pair) {
    std::swap(chosen[pair.first], chosen[pair.second]);
  };
  const auto differ = [&](const std::pair<std::size_t, std::size_t>& pair) {
    return chosen[pair.first] != chosen[pair.second];
  };
  std::size_t now = clashes(chosen, neighbours);
  const auto improves = [&]() {
    const std::size_t after = clashes(chosen, neighbours);
    if (after >= now) return false;
    now = after;
    return true;
  };
  const auto oneSwap = [&]() {
    for (const auto& pair : pairs) {
      if (!differ(pair)) continue;
      swap(pair);
      if (improves()) return true;
      swap(pair);
    }
    return false;
  };
  const auto twoSwaps = [&]() {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (!differ(pairs[i])) continue;
      swap(pairs[i]);
      for (std::size_t j = i + 1; j < pairs.size(); ++j) {
        if (!differ(pairs[j])) continue;
        swap(pairs[j]);
        if (improves()) return true;
        swap(pairs[j]);
      }
      swap(pairs[i]);
    }
    return false;
  };
  while (now > 0 && (oneSwap() || twoSwaps())) {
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
