#pragma once
// Making the pixel memory of a new bitmap, shared by compatible bitmaps and sections.

#include "platform/gdi/gdi.h"

#include <cstdint>

namespace gdi::detail {

// The most pixel memory one bitmap may have.
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{256} << 20;

// Bytes of one row: width pixels, padded to a multiple of 4; 0 when the row or
// the whole bitmap would pass kMaxBitmapBytes or a size is not positive.
std::int32_t rowBytes(std::int64_t width, std::int64_t height, std::int32_t bytesPerPixel);

// A new zero-filled (black) bitmap, or none when the size cannot be met, memory
// runs out, the table is full or creation is being refused.
Bitmap addBitmap(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel, bool topDown, bool section);

} // namespace gdi::detail
