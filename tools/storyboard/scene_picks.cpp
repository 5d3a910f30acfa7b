#include "tools/storyboard/scene_picks.h"

#include <utility>

namespace storyboard {

bool ScenePicks::frame(std::int32_t scene, const image::Image& picture) {
  if (over_) return false;
  if (scene != scene_) {
    if (scene < scene_) {
      over_ = true;
      return false;
    }
    closeScene();
    scene_ = scene;
    firstFrame_ = frames_ + 1;
  }
  ++frames_;
  current_.push_back(picture);
  return true;
}

void ScenePicks::closeScene() {
  if (current_.empty()) return;
  const std::size_t last = current_.size() - 1;
  const std::size_t picks[] = {0, last / 2, last};
  std::size_t previous = last + 1; // none yet
  for (const std::size_t i : picks) {
    if (i == previous) continue; // a scene of one or two frames shows each once
    picks_.push_back({scene_, firstFrame_ + static_cast<std::int64_t>(i), std::move(current_[i])});
    previous = i;
  }
  current_.clear();
}

std::vector<Pick> ScenePicks::finish() {
  closeScene();
  return std::move(picks_);
}

} // namespace storyboard
