// The picture being drawn: floating-point RGB pixels, with blending.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/color.h"

namespace artgen {

class Raster {
public:
  Raster(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Clamped to the edges, for reading around a pixel.
  Rgb sample(int x, int y) const;
  Rgb sampleBilinear(float x, float y) const;

  // Paint over with opacity `alpha`; add light. Both ignore pixels outside.
  void over(int x, int y, Rgb c, float alpha);
  void add(int x, int y, Rgb c);
  // Light spread over the four pixels around (x, y), for particles at sub-pixel places.
  void addSplat(float x, float y, Rgb c);

  // The top-left `width` × `height` part.
  Raster cropped(int width, int height) const;

  // Bytes R, G, B row by row from the top. Values past 0.8 roll off softly into
  // white (reached at 1.2); a fixed ordered dither keeps slow gradients from banding.
  std::vector<std::uint8_t> toRgb8() const;

private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Calls f(x, y, pixel) for every pixel, row by row.
template <class F>
void forEachPixel(Raster& raster, F&& f) {
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) f(x, y, raster.at(x, y));
}

} // namespace artgen
