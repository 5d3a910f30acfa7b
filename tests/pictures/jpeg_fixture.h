#pragma once
// Small JPEG files made with the library's compressor, for tests.

#include <cstdint>
#include <vector>

namespace fixture {

enum class JpegKind { colour, greyscale, cmyk };

struct JpegSpec {
  std::int32_t width = 8;
  std::int32_t height = 8;
  JpegKind kind = JpegKind::colour;
  bool progressive = false;
  int quality = 90;
  // False with a very low quality gives 16-bit tables: an extended, not a
  // baseline, frame.
  bool forceBaseline = true;
  // The colour of the top-left 16x16 pixels; the rest is a gradient, or the
  // same colour when `solid`.
  std::uint8_t red = 0, green = 0, blue = 0;
  bool solid = false;
};

std::vector<std::uint8_t> makeJpeg(const JpegSpec& spec);

// Its first `keep` bytes: a file cut short.
std::vector<std::uint8_t> cutShort(std::vector<std::uint8_t> jpeg, std::size_t keep);

// Junk bytes right after the start-of-image marker: the library warns of
// extraneous bytes and still decodes.
std::vector<std::uint8_t> withJunkAfterStart(std::vector<std::uint8_t> jpeg);

} // namespace fixture
