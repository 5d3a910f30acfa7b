// Night skylines: rows of towers with lit windows, roof lights and antennas.
#pragma once

#include <cstdint>

#include "tools/artgen/raster.h"

namespace artgen {

struct CityStyle {
  float groundY; // where the towers stand
  float minHeight = 20.0f;
  float maxHeight = 80.0f;
  float minWidth = 8.0f;
  float maxWidth = 22.0f;
  Rgb body{0.02f, 0.025f, 0.04f};
  Rgb haze{0.1f, 0.08f, 0.12f}; // the air toward the ground
  Rgb rim{0.0f, 0.0f, 0.0f};    // edge light from the sky
  float windowSize = 1.0f;      // window cell in pixels (1 = 2×3 cells)
  float lit = 0.3f;             // share of windows with a light on
  float windowBrightness = 0.8f;
  float xOffset = 0.0f;  // world x of the picture's left edge, for parallax
  float downtown = 0.5f; // 0..1 where along a 600-pixel span the tall towers cluster
};
void drawCity(Raster& raster, const CityStyle& style, std::uint32_t seed);

} // namespace artgen
