#pragma once
// Which photo each of the show's pictures is made from. The photos are ranked
// from the widest shape to the tallest; the pictures too, but with the wide
// pictures (wider than the screen) ahead of all others. Each picture takes the
// photo at the same place along the photos' ranking, so the widest photos go
// to the wide pictures and the tallest to the full-screen stills. With fewer
// photos than pictures, neighbours in the ranking share a photo; every photo
// is used and no picture is left out. Two pictures that the show plays one
// after the other do not share a photo while there are photos enough to keep
// them apart by swapping photos between pictures of one kind (wide,
// letterbox, full-screen). The same photos give the same choice, whatever order they were
// named in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace photos {

struct Shape {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct PhotoShape {
  std::string name; // breaks ties between photos of one shape
  Shape shape;      // as shown, after its orientation tag
};

struct SlotShape {
  std::int32_t id = 0;
  Shape shape;
};

// Two slots, by their index in the slots given, that the show plays one after
// the other.
struct Neighbours {
  std::size_t first = 0;
  std::size_t second = 0;
};

// For each slot, in the order given, the index of its photo in `photos`.
// Empty when there are no photos.
std::vector<std::size_t> assignPhotos(const std::vector<SlotShape>& slots, const std::vector<PhotoShape>& photos,
                                      const std::vector<Neighbours>& neighbours = {});

} // namespace photos
