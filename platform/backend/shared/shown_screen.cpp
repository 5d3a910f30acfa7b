/*
 * Switches between keeping our own copy of a newly sized screen and leaving it to the holder.
 */
#include "platform/backend/shared/shown_screen.h"

namespace backend {

void ShownScreen::keep(const std::uint32_t* pixels, Size size) {
  size_ = size;
  copy_.assign(pixels, pixels + words());
  behind_ = false;
}

void ShownScreen::leave(Size size) {
  size_ = size;
  copy_.clear();
  // clear() alone would keep the capacity.
  copy_.shrink_to_fit();
  behind_ = true;
}

} // namespace backend
