// Land and water: mountain ridges, hills, fog, reflections.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/raster.h"

namespace artgen {

// The height line of a ridge, one y per column: baseY minus up to `amplitude`.
struct RidgeStyle {
  float baseY;
  float amplitude;
  float scale = 0.01f;    // feature frequency per pixel
  float sharpness = 0.6f; // 0 rolling hills, 1 jagged peaks
  float xOffset = 0.0f;   // for parallax
};
std::vector<float> ridgeLine(int width, const RidgeStyle& style, std::uint32_t seed);

// Fills everything below the line: `top` at the crest fading to `bottom` `depth`
// pixels down, with a thin `rim` of light along the crest.
void fillBelow(Raster& raster, const std::vector<float>& line, Rgb top, Rgb bottom, float depth, Rgb rim = {},
               float rimWidth = 1.5f);

// Light and shade on a range below its crest line: the slopes that face the
// light (from the right when `fromRight`) lit by `light`, those facing away
// darkened, the line between them running down from each peak.
void shadeSlopes(Raster& raster, const std::vector<float>& line, Rgb light, float shadow, float depth,
                 bool fromRight);

// Snow on the peaks of a range that rise above `snowLine`: an uneven lower
// edge, rock breaking through in gullies down the slopes, bright `lit` on the
// faces toward the light and `shade` on the rest.
struct SnowStyle {
  float snowLine;
  Rgb lit;
  Rgb shade;
  bool fromRight = true;
  float cover = 1.0f; // opacity of the snow at its thickest
};
void addSnowCaps(Raster& raster, const std::vector<float>& line, const SnowStyle& style, std::uint32_t seed);

// Conifers standing on the line, `spacing` apart on average.
struct ForestStyle {
  float minHeight = 8.0f;
  float maxHeight = 18.0f;
  float spacing = 5.0f;
  Rgb color;
  float xOffset = 0.0f;
};
void drawPines(Raster& raster, const std::vector<float>& line, const ForestStyle& style, std::uint32_t seed);

// A drifting layer of mist centred on `y`.
void addFog(Raster& raster, float y, float thickness, Rgb color, float density, std::uint32_t seed,
            float drift = 0.0f);

// Mirrors the picture above `horizon` into the rows below it, broken by ripples,
// darkened and tinted like water.
struct WaterStyle {
  Rgb tint{0.6f, 0.7f, 0.85f};
  float ripple = 2.5f;     // sideways wobble in pixels
  float darkening = 0.65f; // reflection brightness
  float glitter = 0.0f;    // sparkle on the wave crests
  float phase = 0.0f;      // moves the waves
  float streaks = 0.0f;    // bright lights smeared down the water in broken lines
};
void reflectWater(Raster& raster, int horizon, const WaterStyle& style, std::uint32_t seed);

} // namespace artgen
