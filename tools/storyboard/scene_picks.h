#pragma once
// Picks the frames a storyboard shows: the first, the middle and the last
// frame of every scene of one pass of the show, in order.

#include "tools/image/image.h"

#include <cstdint>
#include <vector>

namespace storyboard {

struct Pick {
  std::int32_t scene;
  std::int64_t frame; // counted from 1, as the render tool counts
  image::Image picture;
};

class ScenePicks {
public:
  // One frame painted; `scene` is the scene number as the frame ends. False
  // once the pass is over: the scene number went back (the show loops), and
  // that frame belongs to the next pass.
  bool frame(std::int32_t scene, const image::Image& picture);
  // Ends the scene in progress (the show stopped) and hands over every pick.
  std::vector<Pick> finish();

private:
  void closeScene();

  std::vector<Pick> picks_;
  std::vector<image::Image> current_; // the frames of the scene in progress
  std::int32_t scene_ = -1;
  std::int64_t firstFrame_ = 0;
  std::int64_t frames_ = 0;
  bool over_ = false;
};

} // namespace storyboard
