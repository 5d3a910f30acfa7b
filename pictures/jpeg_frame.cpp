/*
 * Walks a JPEG's bytes from marker to marker, without decoding, until it meets the first frame
 * marker. Segment contents are jumped over by their stated length, so an 0xFF inside a table or a
 * comment is not taken for a marker. It gives up at a scan, a bad length or the end of the bytes.
 */
#include "pictures/jpeg_frame.h"

namespace picture_check {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;

bool isFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Markers that stand alone, with no length after them.
bool standsAlone(std::uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

} // namespace

std::optional<std::uint8_t> frameMarker(std::span<const std::uint8_t> jpeg) {
  if (jpeg.size() < 2 || jpeg[0] != kMarkerPrefix || jpeg[1] != kStartOfImage) {
    return std::nullopt;
  }
  std::size_t at = 2;
  while (at + 1 < jpeg.size()) {
    if (jpeg[at] != kMarkerPrefix) {
      ++at; // stray bytes where a marker belongs: skipped, as the decoder does
      continue;
    }
    while (at + 1 < jpeg.size() && jpeg[at + 1] == kMarkerPrefix) {
      ++at; // fill bytes
    }
    if (at + 1 >= jpeg.size()) {
      break;
    }
    const std::uint8_t marker = jpeg[at + 1];
    if (isFrameMarker(marker)) {
      return marker;
    }
    if (marker == kStartOfScan) {
      return std::nullopt;
    }
    at += 2;
    if (standsAlone(marker)) {
      continue;
    }
    if (at + 1 >= jpeg.size()) {
      break;
    }
    // Big-endian, and it counts its own two bytes: 0x00 0x10 is 16, which moves from the length to
    // just past the segment.
    const std::size_t length = std::size_t{jpeg[at]} << 8 | jpeg[at + 1];
    if (length < 2) {
      return std::nullopt;
    }
    at += length;
  }
  return std::nullopt;
}

} // namespace picture_check
