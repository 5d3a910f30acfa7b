#pragma once
// The show's pictures that photos stand in for: their shapes, and which of
// them the show plays one after the other.

#include "programs/vorlex-pictures/slot_assignment.h"

#include <vector>

namespace photos {

// Every slot, in ascending id order, with its picture's size.
std::vector<SlotShape> showSlots();

// The pairs of `slots` that follow each other as the show's loop plays them
// (the last and the first too, since it loops).
std::vector<Neighbours> showNeighbours(const std::vector<SlotShape>& slots);

} // namespace photos
