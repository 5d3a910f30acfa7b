#pragma once
// Picks the frames a storyboard shows: for every scene of one pass of the show,
// in order, the frames that show it best, by what the scene does. The opening
// shows its first frame; a title and a fade their brightest (a fade out that
// follows the fade in of its picture none, being the same picture); a pan and
// a zoom their first, middle and last; a clip its key drawings, evenly through
// it; a wait nothing. Black frames are never picked.

#include "tools/image/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace storyboard {

struct Pick {
  std::int32_t scene;
  std::int64_t frame; // counted from 1, as the render tool counts
  // The scene's kind and picture, then the frame and the scene's frames:
  // "pan 328\n230 in 204-357".
  std::string label;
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
