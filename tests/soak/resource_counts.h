#pragma once
// What a process holds at a moment: live graphics objects, heap bytes in use,
// open file descriptors.

#include <cstddef>
#include <cstdint>
#include <string>

namespace soak {

struct ResourceCounts {
  std::size_t graphicsObjects = 0;
  std::uint64_t heapBytes = 0;
  std::size_t openFiles = 0;

  bool operator==(const ResourceCounts&) const = default;
};

// Heap bytes come from the address sanitizer's allocator in a sanitizer build
// and from the C library's allocator statistics otherwise; both count every
// block that malloc and new gave out and that is not yet freed. Counting
// allocates nothing.
ResourceCounts countResources();

std::string describe(const ResourceCounts& counts);

} // namespace soak
