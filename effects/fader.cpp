/*
 * Blends a rectangle of a target context through a working bitmap whose pixels the tint pass can
 * reach directly. The bitmap outlives the call and is reused while it fits, whereas the working
 * context lives only from copyFromTarget to copyToTarget, so those two must run as a pair. The
 * rectangle and both contexts are members shared by the steps, which makes prepare the necessary
 * first one.
 */
#include "effects/fader.h"

#include "effects/reset.h"
#include "effects/tint_pass.h"

cFader fader;

void resetFader() { fader.release(); }

cFader::~cFader() { release(); }

void cFader::apply(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   std::int32_t threshold, std::int32_t level, gdi::Colour colour) {
  if (width <= 0 || height <= 0) return;
  // Without a working bitmap the target stays as it was, and no context has been created yet.
  if (prepare(target, x, y, width, height, threshold, level, colour) != 1) return;
  copyFromTarget();
  tint(pixels_, width_, bottom_ - y_, threshold_, level_, colour);
  copyToTarget();
}

std::int32_t cFader::prepare(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, std::int32_t threshold, std::int32_t level, gdi::Colour) {
  targetDc_ = target;
  x_ = x;
  y_ = y;
  width_ = width;
  // The row count is later recovered as bottom_ - y_: y 94 and height 131 give 225 and again 131.
  bottom_ = y + height;
  threshold_ = threshold;
  level_ = level;
  if (workingBitmapFits(width, height)) return 1;
  release();
  return createWorkingBitmap(width, height) ? 1 : 0;
}

bool cFader::workingBitmapFits(std::int32_t width, std::int32_t height) const {
  if (!workingBitmap_) return false;
  // The platform may have let the bitmap go (it refuses a stale handle).
  gdi::BitmapDesc desc;
  if (!gdi::getBitmapInfo(workingBitmap_, &desc)) return false;
  // The stored height is negative because the rows run top-down. The width must match exactly,
  // since the tint pass is given no stride, only a width; spare rows do no harm. After 240x320, a
  // 240x131 rectangle reuses the bitmap.
  return header_.header.width == width && -header_.header.height >= height;
}

bool cFader::createWorkingBitmap(std::int32_t width, std::int32_t height) {
  header_ = {};
  header_.header.size = 40;
  header_.header.width = width;
  header_.header.height = -height;
  header_.header.planes = 1;
  header_.header.bitCount = 24;
  header_.header.compression = gdi::kBiRgb;
  header_.header.sizeImage = static_cast<std::uint32_t>(tintRowStride(width)) * static_cast<std::uint32_t>(height);
  void* bits = nullptr;
  workingBitmap_ = gdi::createDibSection(targetDc_, &header_, gdi::kDibRgbColours, &bits);
  if (!workingBitmap_ || bits == nullptr) {
    if (workingBitmap_) gdi::deleteObject(workingBitmap_);
    workingBitmap_ = {};
    pixels_ = nullptr;
    return false;
  }
  pixels_ = static_cast<std::uint8_t*>(bits);
  return true;
}

void cFader::copyFromTarget() {
  workingDc_ = gdi::createCompatibleDc(targetDc_);
  previousBitmap_ = gdi::selectObject(workingDc_, workingBitmap_).as<gdi::Bitmap>();
  gdi::bitBlt(workingDc_, 0, 0, width_, bottom_ - y_, targetDc_, x_, y_, gdi::kSrcCopy);
}

std::int32_t cFader::tint(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
                          std::int32_t level, gdi::Colour colour) {
  tintPass(pixels, width, rows, threshold, level, colour);
  return 1;
}

void cFader::copyToTarget() {
  gdi::bitBlt(targetDc_, x_, y_, width_, bottom_ - y_, workingDc_, 0, 0, gdi::kSrcCopy);
  // Takes the working bitmap out of the context before that is deleted, leaving it free for the
  // next call.
  gdi::selectObject(workingDc_, previousBitmap_);
  gdi::deleteDc(workingDc_);
  workingDc_ = {};
  previousBitmap_ = {};
}

// Clearing the handle makes a repeated call harmless and has the next prepare build a new bitmap.
void cFader::release() {
  if (workingBitmap_) gdi::deleteObject(workingBitmap_);
  workingBitmap_ = {};
  pixels_ = nullptr;
}
