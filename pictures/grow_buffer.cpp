#include "pictures/grow_buffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

cGrowBuffer::cGrowBuffer() : data(static_cast<std::uint8_t*>(std::malloc(0))) {}

cGrowBuffer::~cGrowBuffer() { std::free(data); }

bool cGrowBuffer::append(const void* bytes, std::int32_t count) {
  if (count < 0 || (bytes == nullptr && count > 0)) {
    return false;
  }
  while (std::int64_t{used} + count > capacity) {
    if (!grow()) {
      return false;
    }
  }
  if (count > 0) {
    std::memcpy(data + used, bytes, static_cast<std::size_t>(count));
  }
  used += count;
  return true;
}

bool cGrowBuffer::grow() {
  // A block never grows past what its signed 32-bit sizes can count.
  const std::int64_t newSize = std::int64_t{capacity} + growStep;
  if (growStep <= 0 || newSize > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  // realloc is the new block with the used bytes copied and the old one freed,
  // or, when it fails, the old block as it was; it can often just extend the
  // block in place, which spares the copy and new pages for a wide picture.
  auto* block = static_cast<std::uint8_t*>(std::realloc(data, static_cast<std::size_t>(newSize)));
  if (block == nullptr) {
    return false;
  }
  data = block;
  capacity = static_cast<std::int32_t>(newSize);
  return true;
}
