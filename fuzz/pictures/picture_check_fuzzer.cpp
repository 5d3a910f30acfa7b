// The packer's picture check on any bytes: it must answer, never crash, hang
// or print.

#include "pictures/jpeg_frame.h"
#include "pictures/picture_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)picture_check::frameMarker(bytes);
  (void)picture_check::checkPicture(bytes, 240, 131); // a frame's size, so frames as seeds decode
  return 0;
}
