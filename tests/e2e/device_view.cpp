/*
 * Finds the device screen inside a host picture and reads it there. The placement is worked out
 * once from the picture's size alone, and reading a pixel, checking the scaling and cutting the
 * screen out all use it. A view therefore exists for a large enough picture of anything; only the
 * scaling check tests whether the pixels bear it out.
 */
#include "tests/e2e/device_view.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

std::optional<Placement> placeDevice(std::int32_t hostWidth, std::int32_t hostHeight) {
  // Whole-number division, and the tighter side decides: a 1024 x 768 host gives min(4, 2) = 2, so
  // the screen is 480 x 640 at left 272, top 64.
  const std::int32_t scale = std::min(hostWidth / kDeviceWidth, hostHeight / kDeviceHeight);
  if (scale < 1) return std::nullopt;
  return Placement{(hostWidth - kDeviceWidth * scale) / 2, (hostHeight - kDeviceHeight * scale) / 2, scale};
}

int Rgb::brightest() const { return std::max({r, g, b}); }
int Rgb::darkest() const { return std::min({r, g, b}); }

std::string describe(Rgb colour) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.r, colour.g, colour.b);
  return text;
}

namespace {

Rgb rgbOf(std::uint32_t pixel) {
  return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

std::string hostPixel(const char* what, std::int32_t x, std::int32_t y, std::uint32_t pixel) {
  char text[96];
  std::snprintf(text, sizeof text, "%s: host pixel (%d, %d) is %06x", what, x, y, pixel);
  return text;
}

} // namespace

std::optional<DeviceView> DeviceView::of(const xtest::Image& host) {
  const auto where = placeDevice(host.width, host.height);
  if (!where) return std::nullopt;
  return DeviceView(host, *where);
}

Rgb DeviceView::at(std::int32_t x, std::int32_t y) const {
  return rgbOf(host_.at(where_.left + x * where_.scale, where_.top + y * where_.scale));
}

std::string DeviceView::scalingFault(bool blackAround) const {
  const std::int32_t s = where_.scale;
  for (std::int32_t y = 0; y < host_.height; ++y) {
    for (std::int32_t x = 0; x < host_.width; ++x) {
      const std::int32_t dx = x - where_.left;
      const std::int32_t dy = y - where_.top;
      const bool inside = dx >= 0 && dy >= 0 && dx < kDeviceWidth * s && dy < kDeviceHeight * s;
      const std::uint32_t pixel = host_.at(x, y);
      if (!inside) {
        if (blackAround && pixel != 0) return hostPixel("not black around the device screen", x, y, pixel);
        continue;
      }
      // Dividing and multiplying by s rounds down to the top-left pixel of the block, the one at()
      // reads: at scale 2, dx 7 is compared with dx 6. Inside the screen dx and dy are never
      // negative, so this cannot round the wrong way.
      const std::uint32_t block = host_.at(where_.left + dx / s * s, where_.top + dy / s * s);
      if (pixel != block) return hostPixel("not one colour with its block", x, y, pixel);
    }
  }
  return {};
}

xtest::Image DeviceView::crop() const {
  xtest::Image out;
  out.width = kDeviceWidth * where_.scale;
  out.height = kDeviceHeight * where_.scale;
  out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (std::int32_t y = 0; y < out.height; ++y)
    for (std::int32_t x = 0; x < out.width; ++x) out.pixels.push_back(host_.at(where_.left + x, where_.top + y));
  return out;
}

} // namespace e2e
