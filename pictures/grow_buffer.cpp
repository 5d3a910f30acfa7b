#include "pictures/grow_buffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

cGrowBuffer::cGrowBuffer() : data(static_cast<std::uint8_t*>(std::malloc(0))) {}

cGrowBuffer::~cGrowBuffer() {
  std::free(data);
}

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
  auto* block = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(newSize)));
  if (block == nullptr) {
    return false;
  }
  if (used > 0) {
    std::memcpy(block, data, static_cast<std::size_t>(used));
  }
  std::free(data);
  data = block;
  capacity = static_cast<std::int32_t>(newSize);
  return true;
}
