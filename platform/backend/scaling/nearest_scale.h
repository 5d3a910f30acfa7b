#pragma once
// The pixel loops of the backends that scale on our side: the device screen scaled nearest-
// neighbour into a rectangle of a 32-bit host picture.

#include "platform/backend/shared/host_geometry.h"

#include <cstddef>
#include <cstdint>

namespace backend {

// Draws `source` (size.width x size.height words, row after row) into the
// rectangle `where` of `target` (32-bit words, `targetPitch` bytes from one
// row to the next). Every target pixel gets the source pixel that
// hostToDevice maps it to, so the pixel shown is the pixel tapped. `where`
// must lie inside the target; nothing is drawn for an empty one.
void scaleInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch, Rect where);

// As scaleInto, but only the target rows that show source rows [top, bottom).
// Returns the part of `where` drawn (empty when none).
Rect scaleRowsInto(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
                   Rect where, std::int32_t top, std::int32_t bottom);

// The same result pixel by pixel with nothing clever in it: what the fast
// loops are held to.
void scaleIntoReference(const std::uint32_t* source, Size size, std::uint32_t* target, std::size_t targetPitch,
                        Rect where);

} // namespace backend
