#pragma once
// What the effects share about drawing from a picture: a temporary context
// holding the picture for one call, the picture's size, blackening the
// surface, and letting currentPicture go.

#include "common/system_facts.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

// A memory context compatible with `like`, with `bitmap` selected into it for
// the object's lifetime; the replaced bitmap goes back and the context is
// deleted at the end.
class SelectedBitmap {
public:
  SelectedBitmap(gdi::Dc like, gdi::Bitmap bitmap);
  ~SelectedBitmap();
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;

  gdi::Dc dc() const { return dc_; }

private:
  gdi::Dc dc_;
  gdi::Object previous_;
};

// Copies (sx, sy, width, height) of `picture` to (x, y) of `target`.
void copyPicture(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 gdi::Bitmap picture, std::int32_t sx, std::int32_t sy);

// The bitmap's stored width and height; zeros when it is not a bitmap.
struct PictureSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t contentWidth = 0; // the picture's own width, before rows were widened
};
PictureSize pictureSize(gdi::Bitmap picture);

// Fills the whole device surface of `target` with the stock black brush.
void fillSurfaceBlack(gdi::Dc target);

// Deletes currentPicture when it holds one and sets it to none.
void releaseCurrentPicture();
