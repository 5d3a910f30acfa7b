// A new bitmap's black, written only where it is needed.
#include "platform/gdi/state.h"

#include <algorithm>
#include <cstring>

namespace gdi::detail {
namespace {

bool anyUnwritten(const std::vector<std::uint8_t>& rows) {
  return std::find(rows.begin(), rows.end(), std::uint8_t{1}) != rows.end();
}

} // namespace

// Clears whole strides, padding included, for those rows in range that are still flagged. Once no
// flag is left the vector is emptied, which is what makes the early return work.
void BitmapObject::writeRows(std::int32_t top, std::int32_t bottom) {
  if (unwrittenRows.empty()) return;
  const Surface s = surface();
  for (std::int32_t y = std::max(top, 0); y < std::min(bottom, height); ++y) {
    if (!rowUnwritten(y)) continue;
    std::memset(s.row(y), 0, static_cast<std::size_t>(stride));
    unwrittenRows[static_cast<std::size_t>(y)] = 0;
  }
  if (!anyUnwritten(unwrittenRows)) unwrittenRows.clear();
}

void BitmapObject::coverRect(const Rect& covered) {
  if (unwrittenRows.empty()) return;
  const Surface s = surface();
  // Left and right must already lie within the row, since only top and bottom are clamped below.
  // With 3 bytes per pixel, a stride of 32 and columns 2 to 5, bytes 0 to 5 and 15 to 31 are
  // zeroed.
  const std::size_t leftBytes = static_cast<std::size_t>(covered.left) * static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rightBytes = static_cast<std::size_t>(covered.right) * static_cast<std::size_t>(bytesPerPixel);
  for (std::int32_t y = std::max(covered.top, 0); y < std::min(covered.bottom, height); ++y) {
    if (!rowUnwritten(y)) continue;
    std::uint8_t* row = s.row(y);
    std::memset(row, 0, leftBytes);
    std::memset(row + rightBytes, 0, static_cast<std::size_t>(stride) - rightBytes);
    // The flag drops before the covered pixels are written, so the caller must then fill all of
    // them.
    unwrittenRows[static_cast<std::size_t>(y)] = 0;
  }
  if (!anyUnwritten(unwrittenRows)) unwrittenRows.clear();
}

} // namespace gdi::detail
