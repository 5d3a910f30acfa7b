/*
 * Scales a 32-bit picture into a rectangle by nearest neighbour. The column mapping is worked out
 * once, then each target row is either built through it or copied from an equal row before it.
 */
#include "platform/backend/sdl/sdl_scale.h"

#include <cstring>
#include <vector>

namespace backend::sdl {

void scaleInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
               Rect where) {
  if (!source || !target || size.width <= 0 || size.height <= 0 || where.width <= 0 || where.height <= 0) return;
  const auto width = static_cast<std::size_t>(where.width);
  std::vector<std::uint32_t> column(width); // target column -> source column
  // From 2 columns to 5, x * 2 / 5 gives 0, 0, 0, 1, 1. The 64-bit product cannot overflow.
  for (std::size_t x = 0; x < width; ++x)
    column[x] = static_cast<std::uint32_t>(static_cast<std::int64_t>(x) * size.width / where.width);

  // The pitch counts bytes, so rows are addressed through a byte pointer.
  auto* base = reinterpret_cast<std::uint8_t*>(target) + static_cast<std::size_t>(where.y) * targetPitch +
               static_cast<std::size_t>(where.x) * sizeof(std::uint32_t);
  const std::uint32_t* previous = nullptr;
  // No source row is -1, so the first row is always built and previous is set before any copy.
  std::int64_t previousRow = -1;
  for (std::int32_t y = 0; y < where.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * targetPitch);
    const std::int64_t sourceRow = static_cast<std::int64_t>(y) * size.height / where.height;
    if (sourceRow == previousRow) {
      // Scaled up: the rows of one source row are all alike.
      std::memcpy(row, previous, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* from = source + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(size.width);
    for (std::size_t x = 0; x < width; ++x) row[x] = from[column[x]];
    previous = row;
    previousRow = sourceRow;
  }
}

} // namespace backend::sdl
