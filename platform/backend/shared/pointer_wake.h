#pragma once
// Saver mode's wake on pointer motion, as desktop lockers do it: the pointer
// rests where it was first seen, and only a move farther than a few host
// pixels from there wakes the show, so a jolt of the desk does not.

#include <cstdint>
#include <optional>

namespace backend {

class PointerWake {
public:
  // Host pixels the pointer may wander from where it rests without waking.
  static constexpr std::int32_t kDefaultThreshold = 8;

  explicit PointerWake(std::int32_t threshold = kDefaultThreshold) : threshold_(threshold) {}

  // Where the pointer rests, when the host can tell before the first motion
  // (the pointer's position when the show started).
  void restAt(std::int32_t x, std::int32_t y);

  // The pointer is at (x, y) in the same host's pixels; true when that is
  // farther than the threshold from where it rests. The first position seen
  // without restAt() becomes the resting place.
  bool movedTo(std::int32_t x, std::int32_t y);

private:
  struct Spot {
    std::int32_t x;
    std::int32_t y;
  };
  std::int32_t threshold_;
  std::optional<Spot> rest_;
};

} // namespace backend
