#include "tools/storyboard/scene_picks.h"

#include "show/scene_table.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace storyboard {
namespace {

// What a scene does and with which picture, as its tiles name it.
struct SceneName {
  std::string kind;
  std::string picture; // empty for a scene without one
};

struct Visitor {
  SceneName operator()(const SnapshotFadeStep&) const { return {"opening", ""}; }
  SceneName operator()(const TitleStep&) const { return {"title", ""}; }
  SceneName operator()(const PictureFadeStep& s) const {
    return {s.fadeIn ? "fade in" : "fade out", std::to_string(s.picture)};
  }
  SceneName operator()(const FrameRunStep& s) const {
    return {"clip", std::to_string(s.firstId) + "-" + std::to_string(s.firstId + s.frameCount - 1)};
  }
  SceneName operator()(const PanStep& s) const { return {"pan", std::to_string(s.picture)}; }
  SceneName operator()(const ZoomStep& s) const { return {"zoom", std::to_string(s.picture)}; }
  SceneName operator()(const WaitStep&) const { return {"wait", ""}; }
  SceneName operator()(const LoopStep&) const { return {"loop", ""}; }
};

bool isBlack(const image::Image& picture) {
  return std::all_of(picture.rgb.begin(), picture.rgb.end(), [](std::uint8_t v) { return v == 0; });
}

std::uint64_t lightOf(const image::Image& picture) {
  return std::accumulate(picture.rgb.begin(), picture.rgb.end(), std::uint64_t{0});
}

// Whether the scene fades out the picture the scene before faded in.
bool fadesOutWhatCameIn(std::int32_t scene) {
  if (scene < 1) return false;
  const auto* out = std::get_if<PictureFadeStep>(&kScript[static_cast<std::size_t>(scene)].step);
  const auto* in = std::get_if<PictureFadeStep>(&kScript[static_cast<std::size_t>(scene - 1)].step);
  return out != nullptr && in != nullptr && !out->fadeIn && in->fadeIn && in->picture == out->picture;
}

// The frames of the scene to show, as indices into `lit` (its frames that
// are not black).
std::vector<std::size_t> choose(const SceneStep& step, std::int32_t scene,
                                const std::vector<const image::Image*>& lit) {
  const std::size_t n = lit.size();
  if (n == 0) return {};
  const auto brightest = [&]() -> std::vector<std::size_t> {
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (lightOf(*lit[i]) > lightOf(*lit[best])) best = i;
    }
    return {best};
  };
  if (std::holds_alternative<SnapshotFadeStep>(step)) return {0};
  if (std::holds_alternative<TitleStep>(step)) return brightest();
  if (std::holds_alternative<PictureFadeStep>(step))
    return fadesOutWhatCameIn(scene) ? std::vector<std::size_t>{} : brightest();
  if (std::holds_alternative<PanStep>(step) || std::holds_alternative<ZoomStep>(step)) {
    std::vector<std::size_t> ends{0, (n - 1) / 2, n - 1};
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
  }
  if (std::holds_alternative<FrameRunStep>(step)) {
    // Evenly through the clip, each from the middle of its share: never its
    // darkest ends. Three for a short clip, up to six for a long one.
    const std::size_t count = std::min(n, std::clamp<std::size_t>(n / 20, 3, 6));
    std::vector<std::size_t> keys;
    for (std::size_t k = 0; k < count; ++k) keys.push_back((2 * k + 1) * n / (2 * count));
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
  }
  return {}; // a wait or the loop shows nothing of its own
}

} // namespace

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
  if (current_.empty() || scene_ < 0 || scene_ >= static_cast<std::int32_t>(kScript.size())) {
    current_.clear();
    return;
  }
  const SceneStep& step = kScript[static_cast<std::size_t>(scene_)].step;
  std::vector<const image::Image*> lit;
  std::vector<std::int64_t> litFrames;
  for (std::size_t i = 0; i < current_.size(); ++i) {
    if (!isBlack(current_[i])) {
      lit.push_back(&current_[i]);
      litFrames.push_back(firstFrame_ + static_cast<std::int64_t>(i));
    }
  }
  const SceneName name = std::visit(Visitor{}, step);
  const std::string heading = name.picture.empty() ? name.kind : name.kind + " " + name.picture;
  const std::string span = std::to_string(firstFrame_) + "-" +
                           std::to_string(firstFrame_ + static_cast<std::int64_t>(current_.size()) - 1);
  for (const std::size_t i : choose(step, scene_, lit)) {
    picks_.push_back(
        {scene_, litFrames[i], heading + "\n" + std::to_string(litFrames[i]) + " in " + span, *lit[i]});
  }
  current_.clear();
}

std::vector<Pick> ScenePicks::finish() {
  closeScene();
  return std::move(picks_);
}

} // namespace storyboard
