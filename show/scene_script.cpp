/*
 * Looks up the current scene in kScript and runs its one step, provided the scene belongs to the
 * stage being run. The step's type selects the effect, which gets its arguments from the table.
 * Titles, waits and the loop step move sceneNumber on here; for the other steps this code leaves
 * the counter alone. Pictures are held in currentPicture from one frame to the next.
 */
#include "show/scene_script.h"

#include "effects/fade_effects.h"
#include "effects/frame_run.h"
#include "effects/pan_picture.h"
#include "effects/zoom_picture.h"
#include "pictures/picture_decoder.h"
#include "show/frame_cycle.h"
#include "show/scene_table.h"
#include "show/state/show_state.h"
#include "show/title_fade.h"

#include <type_traits>

namespace {

// The picture a picture scene draws from, loaded when none is held.
gdi::Bitmap scenePicture(std::int32_t id) {
  // The id counts only while nothing is held: a bitmap already in currentPicture is returned
  // whatever its id, so it must be released before another scene's picture can load.
  if (!currentPicture) loadPictureResource(id);
  return currentPicture;
}

void runTitle(gdi::Dc composition, std::int32_t scene, const TitleStep& title) {
  // The result 1, for the start of the fall, needs no action; only 2 ends the scene.
  if (fadeTitleText(composition, scene, title.text, title.rise, title.fall, title.hold, title.end) == 2) {
    sceneNumber += 1;
  }
}

StageResult runStep(gdi::Dc composition, std::int32_t scene, const SceneStep& step) {
  return std::visit(
      [&](const auto& s) -> StageResult {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, SnapshotFadeStep>) {
          fadeSnapshotOut(composition, scene, s.step);
        } else if constexpr (std::is_same_v<T, TitleStep>) {
          runTitle(composition, scene, s);
        } else if constexpr (std::is_same_v<T, PictureFadeStep>) {
          const gdi::Bitmap picture = scenePicture(s.picture);
          if (s.fadeIn) {
            fadePictureIn(picture, composition, scene, s.step, s.x, s.y, s.width, s.height);
          } else {
            fadePictureOut(picture, composition, scene, s.step, s.x, s.y, s.width, s.height);
          }
        } else if constexpr (std::is_same_v<T, FrameRunStep>) {
          playFrameRun(composition, scene, s.firstId, s.frameCount, s.ticksPerFrame, s.x, s.y);
        } else if constexpr (std::is_same_v<T, PanStep>) {
          panPicture(scenePicture(s.picture), composition, scene, s.x, s.y, s.width, s.height, s.start, s.end,
                     s.tickDelay, s.step);
        } else if constexpr (std::is_same_v<T, ZoomStep>) {
          zoomPicture(scenePicture(s.picture), composition, scene, s.left, s.width, s.height, s.startPercent,
                      s.endPercent, s.tickDelay);
        } else if constexpr (std::is_same_v<T, WaitStep>) {
          if (waitTicks(s.limit) == 0) return StageResult::endPainting;
          sceneNumber += 1;
        } else if constexpr (std::is_same_v<T, LoopStep>) {
          // The first stage has already run in this frame, so scene 6 starts on the next one.
          sceneNumber = s.toScene;
        }
        return StageResult::drawn;
      },
      step);
}

// The opening titles: both calls on every frame of either scene.
void runSharedTitles(gdi::Dc composition) {
  // When this call ends scene 1 it sets sceneNumber to 2, so the call below draws the second
  // title's first step in the same frame.
  runTitle(composition, kFirstSharedTitleScene, std::get<TitleStep>(kScript[kFirstSharedTitleScene].step));
  runTitle(composition, kSecondSharedTitleScene, std::get<TitleStep>(kScript[kSecondSharedTitleScene].step));
}

StageResult runStage(Stage stage, gdi::Dc composition) {
  const std::int32_t scene = sceneNumber;
  // Keeps -1 and numbers past 48 from indexing the table.
  if (scene < 0 || scene >= static_cast<std::int32_t>(kScript.size())) return StageResult::drawn;
  if (kScript[scene].stage != stage) return StageResult::drawn;
  if (scene == kFirstSharedTitleScene || scene == kSecondSharedTitleScene) {
    runSharedTitles(composition);
    return StageResult::drawn;
  }
  return runStep(composition, scene, kScript[scene].step);
}

} // namespace

// Scene 0 holds a fade, which can only yield drawn, so the result is dropped.
void runOpeningStage(gdi::Dc composition) { runStage(Stage::opening, composition); }

StageResult runFirstScriptStage(gdi::Dc composition) { return runStage(Stage::first, composition); }

StageResult runSecondScriptStage(gdi::Dc composition) { return runStage(Stage::second, composition); }
