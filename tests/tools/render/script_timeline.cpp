#include "tests/tools/render/script_timeline.h"

#include <array>

namespace render_test {

namespace {

// Frames of each scene, 0 to 48, and the waits' limits (0 for other scenes).
constexpr std::array<std::int32_t, 49> kFrames = {
    13, 66, 59, 11, 9, 31, 16, 154, 21, 26, 9,   26, 9,  26, 9,  26, 9,  80, 6,  9,  9,  121, 21, 51, 17,
    9,  17, 9,  80, 6, 17, 9,  204, 17, 9,  145, 21, 17, 9,  17, 9,  58, 21, 58, 21, 58, 259, 21, 1};

constexpr std::int32_t waitLimit(std::int32_t scene) {
  switch (scene) {
  case 18:
  case 29: return 5;
  case 8:
  case 22:
  case 36:
  case 42:
  case 44:
  case 47: return 20;
  default: return 0;
  }
}

// Scenes whose first frame is the previous scene's last.
constexpr bool sharesFirstFrame(std::int32_t scene) { return scene == 1 || scene == 2 || scene == 18; }

} // namespace

std::vector<ExpectedFrame> expectedTimeline(std::size_t frames) {
  std::vector<ExpectedFrame> timeline;
  std::int32_t scene = 0;
  while (timeline.size() < frames + 1) {
    const std::int32_t next = scene == 48 ? 6 : scene + 1;
    std::size_t start = timeline.size();
    if (sharesFirstFrame(scene)) {
      --start;
    }
    timeline.resize(start + kFrames[scene]);
    for (std::int32_t k = 0; k < kFrames[scene]; ++k) {
      ExpectedFrame& frame = timeline[start + k];
      frame.scene = k + 1 == kFrames[scene] ? next : scene;
      // A wait keeps the canvas until it runs out; in a shared frame the
      // wait's first step ends painting for the whole frame.
      frame.shown = waitLimit(scene) == 0 || k == waitLimit(scene);
    }
    scene = next;
  }
  timeline.resize(frames);
  return timeline;
}

} // namespace render_test
