/*
 * Steps a percentage from start to end and stretches the matching part of the picture onto the
 * target. zoomPicture keeps the percentage and tick count in globals, asks zoomSource for the
 * rectangle and has drawZoomed paint it. Drawing comes before the move, so both end percentages
 * are shown.
 */
#include "effects/zoom_picture.h"

#include "effects/picture_source.h"
#include "effects/reset.h"
#include "show/state/show_state.h"

#include <algorithm>

namespace {
// zoomPercent before a zoom has started: the next one starts at its own
// start percentage.
constexpr std::int32_t kNoZoom = -1;
} // namespace

std::int32_t zoomPercent = kNoZoom;
std::int32_t zoomTickCount = 0;

void resetZoom() {
  zoomPercent = kNoZoom;
  zoomTickCount = 0;
}

namespace {

// The stretch goes to an off-screen bitmap first, so the target receives the finished frame in one
// copy.
void drawZoomed(gdi::Bitmap picture, gdi::Dc target, const gdi::Rect& source, std::int32_t width,
                std::int32_t height) {
  const gdi::Bitmap frame = gdi::createCompatibleBitmap(target, width, height);
  if (!frame) return;
  {
    const SelectedBitmap from(target, picture);
    const SelectedBitmap onto(target, frame);
    gdi::stretchBlt(onto.dc(), 0, 0, width, height, from.dc(), source.left, source.top, source.width(),
                    source.height(), gdi::kSrcCopy);
    gdi::bitBlt(target, 0, 0, width, height, onto.dc(), 0, 0, gdi::kSrcCopy);
  }
  // Deleted only after the block above has closed, since a bitmap still selected into a context
  // cannot be deleted.
  gdi::deleteObject(frame);
}

} // namespace

gdi::Rect zoomSource(std::int32_t left, std::int32_t width, std::int32_t height, std::int32_t percent,
                     std::int32_t m) {
  if (percent <= 0 || width <= 0 || height <= 0) return {};
  // For 800 x 600, m 100 and percent 125, sw is 640 and sh 480, and the source is 560 x 420 from
  // (left, 60). From three times m on, it is empty.
  const std::int32_t sw = width * m / percent;
  const std::int32_t sh = height * m / percent;
  const gdi::Rect source{left, (height - sh) / 2, left + sw - (width - sw) / 2, sh};
  if (source.width() <= 0 || source.height() <= 0) return {};
  return source;
}

std::int32_t zoomPicture(gdi::Bitmap picture, gdi::Dc target, std::int32_t scene, std::int32_t left,
                         std::int32_t width, std::int32_t height, std::int32_t startPercent,
                         std::int32_t endPercent, std::int32_t tickDelay) {
  if (sceneNumber != scene || scene == 0) return 0;
  if (zoomPercent == kNoZoom) zoomPercent = startPercent;
  zoomTickCount += 1;

  if (picture) {
    const gdi::Rect source = zoomSource(left, width, height, zoomPercent, std::min(startPercent, endPercent));
    if (source.width() > 0) drawZoomed(picture, target, source, width, height);
  }

  if (zoomTickCount <= tickDelay) return 0;
  zoomTickCount = 0;
  if (startPercent > endPercent) {
    zoomPercent -= 1;
    if (zoomPercent >= endPercent) return 0;
  } else if (startPercent == endPercent) {
    return 0;
  } else {
    // From 100 to 102 with tickDelay 0, three calls draw 100, 101 and 102; the third moves to 103
    // and ends the zoom.
    zoomPercent += 1;
    if (zoomPercent <= endPercent) return 0;
  }

  sceneNumber += 1;
  zoomPercent = kNoZoom;
  releaseCurrentPicture();
  return 1;
}
