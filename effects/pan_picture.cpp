/*
 * Shows a window onto a picture and shifts it sideways between ticks. Each call draws first and
 * moves afterwards, so a new offset is seen on the next call. Offset and tick count are globals,
 * so pans cannot overlap.
 */
#include "effects/pan_picture.h"

#include "effects/picture_source.h"
#include "effects/reset.h"
#include "show/state/show_state.h"

#include <algorithm>

std::int32_t panOffset = 0;
std::int32_t panTickCount = 0;

void resetPan() {
  panOffset = 0;
  panTickCount = 0;
}

std::int32_t panPicture(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height, std::int32_t start, std::int32_t end,
                        std::int32_t tickDelay, std::int32_t step) {
  if (sceneNumber != scene || scene == 0) return 0;
  panTickCount += 1;

  if (picture) {
    // The picture's own width: its bitmap's rows may be widened past it.
    const PictureSize size = pictureSize(picture);
    const std::int32_t pw = size.contentWidth;
    const std::int32_t ph = size.height;
    // Must come before height is filled in, because it tests for the zero.
    if (y == 0 && height == 0 && ph < kSurfaceHeight) y = (kSurfaceHeight - ph) / 2;
    if (width == 0) width = std::min(pw, kSurfaceWidth);
    if (height == 0) height = std::min(ph, kSurfaceHeight);
    if (end == 0) end = pw;
    copyPicture(target, x, y, width, height, picture, panOffset, 0);
  }

  if (panTickCount <= tickDelay) return 0;
  panTickCount = 0;
  if (start > end) {
    panOffset -= step;
    if (panOffset >= end) return 0;
  } else if (start == end) {
    return 0;
  } else {
    panOffset += step;
    // With width 800, end 2000 and step 10, offset 1200 is still shown; the move to 1210 ends the
    // pan undrawn.
    if (panOffset + width <= end) return 0;
  }

  panOffset = 0;
  panTickCount = 0;
  releaseCurrentPicture();
  sceneNumber += 1;
  return 1;
}
