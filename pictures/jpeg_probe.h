#pragma once
// Reads a JPEG file from memory, noting what its header says and every message
// the library gives, without printing anything or ending the process.

#include <cstdint>
#include <span>
#include <string>

namespace picture_check {

struct JpegProbe {
  bool headerRead = false;  // false: not even the header could be read
  bool decoded = false;     // every row was decoded without a fatal error
  bool sizeMatches = false; // the header says the size asked for
  std::string fatalMessage; // the library's fatal error, if any
  std::string firstWarning; // the first warning, if any
  bool cutShort = false;    // a warning said the data ended early
  int warnings = 0;

  // From the header.
  std::int32_t width = 0;
  std::int32_t height = 0;
  int components = 0;
  int precision = 0;
  bool progressive = false;
  bool arithmetic = false;
  bool colour = false; // three components stored as YCbCr or RGB
};

// Decodes every row too, but only when the header says width x height: a
// picture of another size is refused anyway, and one that claims to be huge
// is not worth the time.
JpegProbe probeJpeg(std::span<const std::uint8_t> jpeg, std::int32_t width, std::int32_t height);

} // namespace picture_check
