// Bitmaps: making them, describing them.
#include "platform/gdi/bitmap_alloc.h"
#include "platform/gdi/state.h"

#include <new>

namespace gdi {
namespace detail {

std::int32_t rowBytes(std::int64_t width, std::int64_t height, std::int32_t bytesPerPixel) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapBytes || height > kMaxBitmapBytes) return 0;
  const std::int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
  if (stride > kMaxBitmapBytes / height) return 0;
  return static_cast<std::int32_t>(stride);
}

Bitmap addBitmap(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel, bool topDown, bool section) {
  State& s = state();
  const std::int32_t stride = rowBytes(width, height, bytesPerPixel);
  if (stride == 0 || s.refuseBitmaps) return Bitmap{};
  BitmapObject bitmap;
  try {
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (section) {
      bitmap.storage.assign(bytes, 0); // its bits are handed out
    } else {
      bitmap.storage.resize(bytes);
    }
  } catch (const std::bad_alloc&) {
    return Bitmap{};
  }
  bitmap.width = width;
  bitmap.height = height;
  bitmap.stride = stride;
  bitmap.bytesPerPixel = bytesPerPixel;
  bitmap.topDown = topDown;
  bitmap.section = section;
  bitmap.contentWidth = width;
  if (!section) bitmap.makeAllUnwritten();
  return Bitmap{s.bitmaps.add(std::move(bitmap))};
}

} // namespace detail

Bitmap createCompatibleBitmap(Dc like, std::int32_t width, std::int32_t height) {
  // Memory contexts draw in the pictures' own 24-bit format, top-down: copies
  // between them and the pictures are plain, and a frame moves three bytes a
  // pixel, not four. Only the screen is 32-bit.
  if (like && !detail::state().dcs.find(like.value)) return Bitmap{};
  return detail::addBitmap(width, height, 3, true, false);
}

bool getBitmapInfo(Bitmap bitmap, BitmapDesc* desc) {
  detail::BitmapObject* object = detail::state().bitmaps.find(bitmap.value);
  if (!object || !desc) return false;
  desc->width = object->width;
  desc->height = object->height;
  desc->widthBytes = object->stride;
  desc->planes = 1;
  desc->bitsPixel = static_cast<std::uint16_t>(object->bytesPerPixel * 8);
  desc->bits = object->section ? object->storage.data() : nullptr;
  desc->contentWidth = object->contentWidth;
  return true;
}

bool setContentWidth(Bitmap bitmap, std::int32_t width) {
  detail::BitmapObject* object = detail::state().bitmaps.find(bitmap.value);
  if (!object || width < 1 || width > object->width || bitmap == detail::state().stock.bitmap) {
    return false;
  }
  object->contentWidth = width;
  return true;
}

} // namespace gdi
