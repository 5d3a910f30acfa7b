// Device-independent sections: 24-bit bitmaps whose pixel memory the caller
// writes directly.
#include "platform/gdi/bitmap_alloc.h"
#include "platform/gdi/state.h"

#include <limits>

namespace gdi {

Bitmap createDibSection(Dc dc, const BitmapInfo* info, std::uint32_t usage, void** bits, void* section,
                        std::uint32_t offset) {
  if (bits) *bits = nullptr;
  detail::State& s = detail::state();
  if (dc && !s.dcs.find(dc.value)) return Bitmap{};
  if (!info || usage != kDibRgbColours || section != nullptr || offset != 0) return Bitmap{};
  const BitmapInfoHeader& h = info->header;
  if (h.size < sizeof(BitmapInfoHeader) || h.planes != 1 || h.bitCount != 24 || h.compression != kBiRgb ||
      h.width <= 0 || h.height == 0) {
    return Bitmap{};
  }
  // A negative height asks for rows stored from the top down.
  const bool topDown = h.height < 0;
  const std::int64_t rows = topDown ? -std::int64_t{h.height} : std::int64_t{h.height};
  if (rows > std::numeric_limits<std::int32_t>::max()) return Bitmap{};
  const Bitmap bitmap = detail::addBitmap(h.width, static_cast<std::int32_t>(rows), 3, topDown, true);
  if (auto* object = s.bitmaps.find(bitmap.value); object && bits) *bits = object->storage.data();
  return bitmap;
}

} // namespace gdi
