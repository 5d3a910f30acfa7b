// Skies: gradients, stars, nebulae, clouds, moons, auroras.
#pragma once

#include <cstdint>

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

// Vertical ramp from y0 (gradient at 0) to y1 (gradient at 1), over the whole width.
void fillVertical(Raster& raster, const Gradient& gradient, float y0, float y1);

// Points of light above `maxY`, fewer and fainter toward it. `twinkle` moves the
// flicker only, so frames of a run share one sky.
void addStars(Raster& raster, std::uint32_t seed, int count, float maxY, float brightness, float twinkle = 0.0f,
              float xOffset = 0.0f);

// Glowing gas clouds added as light: two colours mixed by a warped fractal.
struct NebulaStyle {
  Rgb colorA;
  Rgb colorB;
  float scale = 0.012f; // noise frequency per pixel
  float strength = 0.5f;
  float contrast = 2.0f; // higher: wispier
};
void addNebula(Raster& raster, std::uint32_t seed, const NebulaStyle& style, Vec2 drift = {});

// Clouds painted over: `color` where the fractal is thick, lit at their edges by `edgeLight`.
struct CloudStyle {
  Rgb color;
  Rgb edgeLight;
  float scale = 0.01f;
  float cover = 0.5f; // 0 clear, 1 overcast
  float softness = 0.25f;
  float stretch = 3.0f; // horizontal stretch
  float top = 0.0f;     // band of the picture the clouds lie in
  float bottom = 1.0f;  // (fractions of its height)
};
void addClouds(Raster& raster, std::uint32_t seed, const CloudStyle& style, float drift = 0.0f);

// A moon with a dim, mottled face and a halo.
void addMoon(Raster& raster, Vec2 centre, float radius, Rgb color, float halo, std::uint32_t seed);

// Curtains of light hanging from the upper sky.
void addAurora(Raster& raster, std::uint32_t seed, Rgb low, Rgb high, float baseY, float height, float strength,
               float xOffset = 0.0f);

} // namespace artgen
