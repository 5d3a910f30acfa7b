/*
 * Draws one step of a fade per call and keeps the progress between calls in global levels. A fade
 * acts only while sceneNumber equals the scene it was given: it moves its level, copies the image
 * onto the target and has the shared fader blend it there. Completing a fade advances sceneNumber,
 * so a further call for the old scene no longer draws the image.
 */
#include "effects/fade_effects.h"

#include "effects/fader.h"
#include "effects/picture_source.h"
#include "effects/reset.h"
#include "show/state/show_state.h"

#include <algorithm>

namespace {
// Where each fade starts, at the start of the process and again once it has
// completed its scene.
constexpr std::int32_t kSnapshotFadeStart = 250;
constexpr std::int32_t kFadeInStart = 0;
constexpr std::int32_t kFadeOutStart = 255;
} // namespace

std::int32_t snapshotFadeLevel = kSnapshotFadeStart;
std::int32_t fadeInLevel = kFadeInStart;
std::int32_t fadeOutLevel = kFadeOutStart;

void resetFadeLevels() {
  snapshotFadeLevel = kSnapshotFadeStart;
  fadeInLevel = kFadeInStart;
  fadeOutLevel = kFadeOutStart;
}

namespace {

constexpr gdi::Colour kBlack = 0x000000;
// Differs from black only at level 0, which a fade-in never draws.
constexpr gdi::Colour kNearBlack = 0x010101;

// Copies the picture to its place and blends it at `level`.
void drawFaded(gdi::Bitmap picture, gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, std::int32_t level, gdi::Colour colour) {
  const PictureSize size = pictureSize(picture);
  const gdi::Rect place = placePicture(size.width, size.height, x, y, width, height);
  const SelectedBitmap source(target, picture);
  gdi::bitBlt(target, place.left, place.top, place.width(), place.height(), source.dc(), 0, 0, gdi::kSrcCopy);
  // The fader blends what the target already holds, so the copy has to come first.
  fader.apply(target, place.left, place.top, place.width(), place.height(), 0, level, colour);
}

} // namespace

// With all four placement arguments 0, a 240x131 picture gets y = (320 - 131) / 2 = 94 and the
// rectangle (0, 94, 240, 225); one 646 wide gets x = -203 and overhangs both sides.
gdi::Rect placePicture(std::int32_t pw, std::int32_t ph, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height) {
  if (y == 0 && height == 0) {
    height = ph;
    y = (kSurfaceHeight - ph) / 2;
  } else if (height == 0) {
    height = ph;
  }
  if (x == 0 && width == 0) {
    width = pw;
    x = (kSurfaceWidth - pw) / 2;
  } else if (width == 0) {
    width = pw;
  }
  return {x, y, x + width, y + height};
}

void fadeSnapshotOut(gdi::Dc target, std::int32_t scene, std::int32_t step) {
  if (!screenSnapshot || sceneNumber != scene) {
    fillSurfaceBlack(target);
    return;
  }
  snapshotFadeLevel = std::max(snapshotFadeLevel - step, 0);
  {
    const SelectedBitmap snapshot(target, screenSnapshot);
    gdi::bitBlt(target, 0, 0, kSurfaceWidth, kSurfaceHeight, snapshot.dc(), 0, 0, gdi::kSrcCopy);
    fader.apply(target, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, snapshotFadeLevel, kBlack);
  }
  // The scene can end above level 0: with a step of 5, the 49th call reaches 5 and moves on.
  if (snapshotFadeLevel < 10) sceneNumber += 1;
}

std::int32_t fadePictureIn(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t step,
                           std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  // Once the level has left 0 the surroundings are not blackened again, so they stay black only if
  // the target keeps its contents between calls.
  if (fadeInLevel == 0) fillSurfaceBlack(target);
  if (!picture || sceneNumber != scene) return 0;
  fadeInLevel = std::min(fadeInLevel + step, 255);
  drawFaded(picture, target, x, y, width, height, fadeInLevel, kNearBlack);
  if (fadeInLevel < 255) return 0;
  sceneNumber += 1;
  // Comes after the last drawing, because the picture passed in may be the one released here.
  releaseCurrentPicture();
  fadeInLevel = kFadeInStart;
  return 1;
}

std::int32_t fadePictureOut(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t step,
                            std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  fillSurfaceBlack(target);
  if (!picture || sceneNumber != scene) return 0;
  fadeOutLevel = std::max(fadeOutLevel - step, 0);
  drawFaded(picture, target, x, y, width, height, fadeOutLevel, kBlack);
  // A step of 100 gives 155, 55 and 0, so the third call completes the fade.
  if (fadeOutLevel >= 1) return 0;
  sceneNumber += 1;
  releaseCurrentPicture();
  fadeOutLevel = kFadeOutStart;
  return 1;
}
