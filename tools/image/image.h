#pragma once
// The tools' one picture type: a plain RGB image in memory, 3 bytes a pixel
// (red, green, blue), rows from the top.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace image {

struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb; // width x height x 3

  std::uint8_t* at(std::int32_t x, std::int32_t y) { return rgb.data() + offset(x, y); }
  const std::uint8_t* at(std::int32_t x, std::int32_t y) const { return rgb.data() + offset(x, y); }

private:
  std::size_t offset(std::int32_t x, std::int32_t y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
};

// A width x height image of one grey level.
inline Image blank(std::int32_t width, std::int32_t height, std::uint8_t grey = 0) {
  return Image{
      width, height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, grey)};
}

// An image of width x height 32-bit pixels 0x00RRGGBB, rows from the top (the
// device screen's words).
inline Image fromXrgb(const std::uint32_t* pixels, std::int32_t width, std::int32_t height) {
  Image out = blank(width, height);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i) {
    out.rgb[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
    out.rgb[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    out.rgb[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
  }
  return out;
}

} // namespace image
