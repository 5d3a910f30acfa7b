/*
 * Each call either draws the current frame, loading it when none is held, or ends the run. The
 * counters and currentPicture carry the state from call to call, so only one run can be in
 * progress.
 */
#include "effects/frame_run.h"

#include "effects/picture_source.h"
#include "effects/reset.h"
#include "pictures/picture_decoder.h"
#include "show/state/show_state.h"

std::int32_t frameTickCount = 0;
std::int32_t frameIndex = 0;

void resetFrameRun() {
  frameTickCount = 0;
  frameIndex = 0;
}

std::int32_t playFrameRun(gdi::Dc target, std::int32_t, std::int32_t firstId, std::int32_t frameCount,
                          std::int32_t ticksPerFrame, std::int32_t x, std::int32_t y) {
  // Releasing the picture makes the load below fetch the new index. With ticksPerFrame 2 the count
  // is 3 after three draws, so the fourth call moves on.
  if (frameTickCount > ticksPerFrame) {
    releaseCurrentPicture();
    frameTickCount = 0;
    frameIndex += 1;
  }
  if (frameIndex >= frameCount) {
    frameTickCount = 0;
    frameIndex = 0;
    releaseCurrentPicture();
    sceneNumber += 1;
    return 1;
  }
  if (!currentPicture) loadPictureResource(firstId + frameIndex);
  drawFrame(currentPicture, target, x, y);
  // Counted even when there was no picture to draw, so the run still ends.
  frameTickCount += 1;
  return 0;
}

void drawFrame(gdi::Bitmap picture, gdi::Dc target, std::int32_t x, std::int32_t y) {
  if (!picture) return;
  const PictureSize size = pictureSize(picture);
  if (size.height < kSurfaceHeight || size.width < kSurfaceWidth) fillSurfaceBlack(target);
  copyPicture(target, x, y, size.width, size.height, picture, 0, 0);
}
