#pragma once
// The show's pictures made from the photos: which photo fills each slot, each
// photo decoded once at the size the largest of its pictures needs, and every
// picture cut from that and checked as the show checks its own.

#include "programs/vorlex-pictures/slot_assignment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace photos {

// What the person is told as the work goes on.
class WorkReport {
public:
  virtual ~WorkReport() = default;
  // The photo is left out; `why` says what is wrong with it.
  virtual void photoSkipped(const std::string& photo, const std::string& why) = 0;
  // Picture `done` of `of` is being made.
  virtual void makingPicture(std::size_t done, std::size_t of, const SlotShape& slot,
                             const std::string& photo) = 0;
  virtual void pictureFailed(const SlotShape& slot, const std::string& photo, const std::string& why) = 0;
};

struct MadePictures {
  std::vector<std::optional<std::vector<std::uint8_t>>> jpegs; // by slot; empty when it could not be made
  std::vector<std::size_t> chosen; // by slot, its photo; empty when no photo could be read
};

// A photo that turns out corrupt is named and left out, and the pictures are
// shared out again among the rest (the pictures of the photos that keep their
// slots stay as made). The photos no slot uses are read through once, small,
// so that a corrupt one among them is named and left out too.
MadePictures makePictures(const std::vector<SlotShape>& slots, const std::vector<Neighbours>& neighbours,
                          const std::vector<PhotoShape>& photos, WorkReport& report);

} // namespace photos
