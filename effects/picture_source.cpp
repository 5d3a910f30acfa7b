/*
 * Copies go through a short-lived memory context, because a blit reads from a context and not from
 * a bitmap.
 */
#include "effects/picture_source.h"

#include "pictures/picture_decoder.h"

// Members initialise in declaration order, so dc_ must stay declared before previous_.
SelectedBitmap::SelectedBitmap(gdi::Dc like, gdi::Bitmap bitmap)
    : dc_(gdi::createCompatibleDc(like)), previous_(gdi::selectObject(dc_, bitmap)) {}

// Putting the old bitmap back frees the caller's bitmap for deletion, which is refused while it is
// selected.
SelectedBitmap::~SelectedBitmap() {
  if (previous_) gdi::selectObject(dc_, previous_);
  gdi::deleteDc(dc_);
}

void copyPicture(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 gdi::Bitmap picture, std::int32_t sx, std::int32_t sy) {
  const SelectedBitmap source(target, picture);
  gdi::bitBlt(target, x, y, width, height, source.dc(), sx, sy, gdi::kSrcCopy);
}

PictureSize pictureSize(gdi::Bitmap picture) {
  gdi::BitmapDesc desc;
  if (!gdi::getBitmapInfo(picture, &desc)) return {};
  // Without a content width, the stored width stands in.
  const std::int32_t content = desc.contentWidth > 0 ? desc.contentWidth : desc.width;
  return {desc.width, desc.height, content};
}

void fillSurfaceBlack(gdi::Dc target) {
  const gdi::Rect whole{0, 0, kSurfaceWidth, kSurfaceHeight};
  gdi::fillRect(target, whole, gdi::getStockObject(gdi::kBlackBrush).as<gdi::Brush>());
}

void releaseCurrentPicture() {
  if (currentPicture) gdi::deleteObject(currentPicture);
  currentPicture = {};
}
