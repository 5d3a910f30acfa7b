/*
 * Turns a drawing's distance from the nearer end of its clip into a brightness factor, and scales
 * a raster by such a factor.
 */
#include "tools/artgen/clip_light.h"

#include <algorithm>
#include <array>

namespace artgen {

float clipLight(int frame, int frameCount) {
  // Drawings from the nearer end: 0 is the first or the last.
  constexpr std::array<float, 3> kRamp{0.1f, 0.4f, 0.78f};
  // Of 10 drawings, frame 8 gives min(8, 1) = 1, so 0.4; a frame outside the clip comes out
  // negative and gets full light.
  const int fromEnd = std::min(frame, frameCount - 1 - frame);
  return fromEnd >= 0 && fromEnd < static_cast<int>(kRamp.size()) ? kRamp[static_cast<std::size_t>(fromEnd)]
                                                                  : 1.0f;
}

void dimTo(Raster& raster, float light) {
  if (light >= 1.0f) return;
  for (int y = 0; y < raster.height(); ++y) {
    for (int x = 0; x < raster.width(); ++x) raster.at(x, y) = raster.at(x, y) * light;
  }
}

} // namespace artgen
