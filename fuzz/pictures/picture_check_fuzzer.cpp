// The packer's picture check on any bytes: it must answer, never crash, hang
// or print.

#include "tools/respack/jpeg_frame.h"
#include "tools/respack/picture_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)respack::frameMarker(bytes);
  (void)respack::checkPicture(bytes, 240, 131); // a frame's size, so frames as seeds decode
  return 0;
}
