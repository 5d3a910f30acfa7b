/*
 * Unpacks each pixel into three bytes, red first, and hands them to the PNG writer, whose result
 * tells the caller whether the file was written.
 */
#include "tests/e2e/picture_file.h"

#include "tools/render/png_file.h"

namespace e2e {

bool savePng(const xtest::Image& image, const std::string& path) {
  render::RgbImage rgb;
  rgb.width = image.width;
  rgb.height = image.height;
  rgb.rgb.reserve(image.pixels.size() * 3);
  for (const std::uint32_t pixel : image.pixels) {
    rgb.rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  return render::writePng(path, rgb);
}

} // namespace e2e
