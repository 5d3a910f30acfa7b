#pragma once
// A plain RGB image in memory, rows from the top.

#include <cstdint>
#include <vector>

namespace sheet {

struct Image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb; // width x height x 3

  Image() = default;
  Image(std::int32_t w, std::int32_t h, std::uint8_t grey = 0)
      : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, grey) {}
  std::uint8_t* at(std::int32_t x, std::int32_t y) { return rgb.data() + offset(x, y); }
  const std::uint8_t* at(std::int32_t x, std::int32_t y) const { return rgb.data() + offset(x, y); }

private:
  std::size_t offset(std::int32_t x, std::int32_t y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
};

} // namespace sheet
