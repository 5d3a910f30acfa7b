// Coverage masks: anti-aliased filled paths, blurred into glows and shadows, and
// composited onto a raster as paint or as light.
#pragma once

#include <vector>

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

class Mask {
public:
  Mask(int width, int height)
      : width_(width), height_(height), values_(static_cast<std::size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float& at(int x, int y) { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  float at(int x, int y) const { return values_[static_cast<std::size_t>(y) * width_ + x]; }
  // 0 outside.
  float get(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ ? at(x, y) : 0.0f; }
  float bilinear(float x, float y) const;

private:
  int width_;
  int height_;
  std::vector<float> values_;
};

// Adds the path's coverage (non-zero winding, 8 sub-scanlines a row) as a union
// with what the mask holds.
void fillPath(Mask& mask, const Path& path);

// The union of the path's contours, each filled on its own: for shapes built of
// overlapping pieces (limbs), whichever way each piece winds.
void fillEach(Mask& mask, const Path& path);

// Three box passes each way, close to a Gaussian of about `radius` pixels.
void blur(Mask& mask, int radius);

// Raster colour toward `color` by coverage × opacity.
void paint(Raster& raster, const Mask& mask, Rgb color, float opacity = 1.0f);
// Light added by coverage.
void addLight(Raster& raster, const Mask& mask, Rgb color);

// Paint with a colour that varies over the picture: shader(x, y) -> Rgb.
template <class Shader>
void paintShaded(Raster& raster, const Mask& mask, Shader&& shader, float opacity = 1.0f) {
  for (int y = 0; y < mask.height() && y < raster.height(); ++y)
    for (int x = 0; x < mask.width() && x < raster.width(); ++x) {
      const float m = mask.at(x, y);
      if (m > 0.0f) raster.over(x, y, shader(x, y), m * opacity);
    }
}

// Fills the path straight onto the raster.
void fillPath(Raster& raster, const Path& path, Rgb color, float opacity = 1.0f);

} // namespace artgen
