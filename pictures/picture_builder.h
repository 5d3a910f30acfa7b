#pragma once
// Turns decoded RGB rows into a 24-bit bottom-up bitmap whose handle the caller
// owns.

#include "platform/gdi/gdi.h"

#include <cstdint>

// (n + 3) / 4 * 4, the quotient truncated toward zero: for n >= 0 the smallest
// multiple of 4 at or above n.
std::int32_t align4(std::int32_t n);

// Holds one 24-bit section while it is being made. Bitmap rows are stored from
// the bottom of the picture up, `paddedWidth` pixels of blue, green, red each.
class cDib24 {
public:
  cDib24();
  virtual ~cDib24();
  cDib24(const cDib24&) = delete;
  cDib24& operator=(const cDib24&) = delete;

  // Makes the empty (black) bitmap, deleting one still held. When the platform
  // makes none, `bitmap` and `pixels` stay none.
  void create(std::int32_t width, std::int32_t height);
  // create, then copies `height` rows of `width` red, green, blue pixels, top
  // row first, into the bitmap. Writes nothing when there is no bitmap.
  void fillFromRgb(const std::uint8_t* rgb, std::int32_t width, std::int32_t height);

  std::int32_t width = 0;         // the picture's width in pixels
  std::int32_t height = 0;        // its height in rows
  std::int32_t paddedWidth = 0;   // align4(width): the bitmap's width
  std::uint8_t* pixels = nullptr; // the bitmap's pixel memory, owned by the bitmap
  gdi::Bitmap bitmap;             // the bitmap held; none when none
  gdi::Dc screenDc;               // the screen's context, held only inside create
};

// Builds the bitmap of one picture (source rows as for fillFromRgb) and hands
// it to the caller, who deletes it. None when the platform makes no bitmap.
// The bitmap records the picture's own width as its content width.
gdi::Bitmap makeBitmapFromRgb(const std::uint8_t* rgb, std::int32_t width, std::int32_t height);
