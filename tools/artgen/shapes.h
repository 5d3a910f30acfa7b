// Small shapes drawn straight onto the raster with exact area coverage, so they
// move smoothly by fractions of a pixel: rectangles, lines, capsules for limbs.
#pragma once

#include "tools/artgen/raster.h"
#include "tools/artgen/geometry.h"

namespace artgen {

// Paint over the rectangle [x0, x1) × [y0, y1).
void fillRect(Raster& raster, float x0, float y0, float x1, float y1, Rgb color, float opacity = 1.0f);
// Add light over the rectangle.
void addRect(Raster& raster, float x0, float y0, float x1, float y1, Rgb color);
// A soft line of light from a to b, `width` wide, brightest at b when `taper`.
void addLine(Raster& raster, Vec2 a, Vec2 b, float width, Rgb color, bool taper = false);

// The same line painted over the picture instead of added as light.
void paintLine(Raster& raster, Vec2 a, Vec2 b, float width, Rgb color, float opacity = 1.0f);

// A limb: the outline around two circles joined by their tangents.
void addCapsule(Path& path, Vec2 a, Vec2 b, float radiusA, float radiusB);

} // namespace artgen
