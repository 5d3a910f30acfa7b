// Baseline JFIF encoding through libjpeg: 8-bit, three components (YCbCr), sequential.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// `rgb` holds width × height × 3 bytes, rows from the top.
std::vector<std::uint8_t> encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality);

struct EncodedPicture {
  std::vector<std::uint8_t> bytes;
  int quality;
};

// The highest quality in [kMinQuality, kMaxQuality] whose file fits `targetBytes`
// (the lowest quality when none does).
inline constexpr int kMinQuality = 20;
inline constexpr int kMaxQuality = 95;
EncodedPicture encodeJpegWithin(const std::vector<std::uint8_t>& rgb, int width, int height, int targetBytes);

} // namespace artgen
