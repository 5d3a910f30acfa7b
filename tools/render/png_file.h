#pragma once
// Reading and writing RGB pictures as PNG files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

// Rows from the top, 3 bytes a pixel (red, green, blue).
struct RgbImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb;
};

bool writePng(const std::string& path, const RgbImage& image);
// Any PNG, turned into RGB (alpha composed over black). Nothing when it cannot be read.
std::optional<RgbImage> readPng(const std::string& path);

} // namespace render
