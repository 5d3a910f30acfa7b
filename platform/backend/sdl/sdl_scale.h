#pragma once
// The pixel loop of the SDL backend: the device screen scaled nearest-
// neighbour into a rectangle of a 32-bit host picture.

#include "platform/backend/sdl/sdl_geometry.h"

#include <cstddef>
#include <cstdint>

namespace backend::sdl {

// Draws `source` (size.width x size.height words, row after row) into the
// rectangle `where` of `target` (32-bit words, `targetPitch` bytes from one
// row to the next). Every target pixel gets the source pixel that
// hostToDevice maps it to, so the pixel shown is the pixel tapped. `where`
// must lie inside the target; nothing is drawn for an empty one.
void scaleInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
               Rect where);

} // namespace backend::sdl
