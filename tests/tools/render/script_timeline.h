#pragma once
// The show's timeline as it follows from each scene's length: which scene the
// counter names at the end of every frame, and whether the frame reached the
// screen.

#include <cstdint>
#include <vector>

namespace render_test {

struct ExpectedFrame {
  std::int32_t scene = 0; // the scene counter as the frame ends
  bool shown = true;
};

// The first `frames` frames of the show.
std::vector<ExpectedFrame> expectedTimeline(std::size_t frames);

} // namespace render_test
