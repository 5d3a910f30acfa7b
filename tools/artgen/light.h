// Light and finishing touches: glows, rays, flares, bloom, vignette, film grain.
#pragma once

#include <cstdint>

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

class Mask;

// A soft light that reaches zero at `radius`: color × (1 - d²/r²)³.
void addGlow(Raster& raster, Vec2 centre, float radius, Rgb color);
// A light with a long tail over the whole picture: color / (1 + d²/r²)^power.
void addHalo(Raster& raster, Vec2 centre, float radius, Rgb color, float power = 1.0f);
// Shafts of light fanning out from `centre`, broken up by angular noise.
void addRays(Raster& raster, Vec2 centre, float reach, Rgb color, std::uint32_t seed, float spokes = 40.0f,
             float sharpness = 3.0f);
// A thin horizontal lens streak through `centre`.
void addStreak(Raster& raster, Vec2 centre, float halfLength, float thickness, Rgb color);
// A small star with four spikes, for the brightest stars and light sources.
void addSparkle(Raster& raster, Vec2 centre, float size, Rgb color);

// Bright parts bleed light around them.
void bloom(Raster& raster, float threshold, int radius, float strength);
// Blurs the whole picture (a Gaussian of about `radius` pixels), for depth of field.
void blurCanvas(Raster& raster, int radius);
// A defocused light: a soft-edged disc.
void addBokeh(Raster& raster, Vec2 centre, float radius, Rgb color);
// Light along the edges of a silhouette that face (dx, dy): mask minus itself shifted.
void addRimLight(Raster& raster, const Mask& mask, float dx, float dy, Rgb color);
// Darkens toward the corners.
void vignette(Raster& raster, float strength, float exponent = 2.0f);
// Fine noise over everything; `frame` changes the grain, not its amount.
void grain(Raster& raster, float amount, std::uint32_t seed);
// Shadows lifted toward `lift`, whole picture scaled by `gain`.
void grade(Raster& raster, Rgb lift, Rgb gain);

} // namespace artgen
