#pragma once
// A table of objects of one kind, reached by checked handle values:
// value = kind << 28 | generation << 16 | slot. A slot's generation changes each
// time its object goes, so a handle to a deleted object is recognised as stale.
// Freed slots are reused oldest first, which keeps a stale value from meeting a
// new object of the same slot for as long as possible. They wait in a ring
// whose memory only grows, so a program that makes and deletes objects at a
// steady rate holds the same memory for them at every moment.

#include "platform/gdi/gdi.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace gdi::detail {

inline constexpr std::uint32_t kSlotBits = 16;
inline constexpr std::uint32_t kGenerationBits = 12;
inline constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
inline constexpr std::uint32_t kMaxGeneration = (1u << kGenerationBits) - 1;

template <class T, Kind K>
class ObjectTable {
public:
  // Adds an object; 0 when the table is full. Stock objects are never removed
  // and are not counted as live.
  std::uint32_t add(T object, bool stock = false) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
      slot = free_.takeOldest();
    } else if (entries_.size() < kMaxSlots) {
      slot = static_cast<std::uint32_t>(entries_.size());
      entries_.emplace_back();
    } else {
      return 0;
    }
    Entry& entry = entries_[slot];
    entry.object.emplace(std::move(object));
    entry.stock = stock;
    if (!stock) ++live_;
    return valueOf(slot, entry.generation);
  }

  // The object of a live handle value of this kind, or null. Pointers stay valid
  // until that object is removed (entries never move).
  T* find(std::uint32_t value) {
    Entry* entry = entryOf(value);
    return entry ? &*entry->object : nullptr;
  }

  bool isStock(std::uint32_t value) {
    Entry* entry = entryOf(value);
    return entry && entry->stock;
  }

  // Removes a live, non-stock object.
  bool remove(std::uint32_t value) {
    Entry* entry = entryOf(value);
    if (!entry || entry->stock) return false;
    release(static_cast<std::uint32_t>(value & (kMaxSlots - 1)));
    return true;
  }

  // Removes every object that is not stock.
  void clear() {
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
      if (entries_[slot].object && !entries_[slot].stock) release(slot);
    }
  }

  std::size_t live() const { return live_; }

private:
  struct Entry {
    std::optional<T> object;
    std::uint32_t generation = 1;
    bool stock = false;
  };

  static std::uint32_t valueOf(std::uint32_t slot, std::uint32_t generation) {
    return static_cast<std::uint32_t>(K) << kKindShift | generation << kSlotBits | slot;
  }

  Entry* entryOf(std::uint32_t value) {
    if (kindOf(value) != K) return nullptr;
    const std::uint32_t slot = value & (kMaxSlots - 1);
    const std::uint32_t generation = (value >> kSlotBits) & kMaxGeneration;
    if (slot >= entries_.size()) return nullptr;
    Entry& entry = entries_[slot];
    if (!entry.object || entry.generation != generation) return nullptr;
    return &entry;
  }

  void release(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    entry.object.reset();
    entry.generation = entry.generation == kMaxGeneration ? 1 : entry.generation + 1;
    --live_;
    free_.add(slot);
  }

  // The freed slots, oldest first.
  class FreeSlots {
  public:
    bool empty() const { return count_ == 0; }
    void add(std::uint32_t slot) {
      if (count_ == ring_.size()) growRing();
      ring_[(oldest_ + count_) % ring_.size()] = slot;
      ++count_;
    }
    std::uint32_t takeOldest() {
      const std::uint32_t slot = ring_[oldest_];
      oldest_ = (oldest_ + 1) % ring_.size();
      --count_;
      return slot;
    }

  private:
    void growRing() {
      std::vector<std::uint32_t> bigger(ring_.empty() ? 64 : 2 * ring_.size());
      for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(oldest_ + i) % ring_.size()];
      ring_.swap(bigger);
      oldest_ = 0;
    }

    std::vector<std::uint32_t> ring_;
    std::size_t oldest_ = 0;
    std::size_t count_ = 0;
  };

  std::deque<Entry> entries_;
  FreeSlots free_;
  std::size_t live_ = 0;
};

} // namespace gdi::detail
