/*
 * Sets up a memory bitmap selected into a device context, writes colours straight into its bytes,
 * and reads them back for comparison. A test takes a copy with pixels(), draws through dc(), then
 * passes that copy to changedFrom() or inkBands(), which compare it with what the bitmap holds
 * now. Both the constructor and the destructor reset the gdi device, which is shared, so canvases
 * should be used one at a time.
 */
#pragma once
// A small bitmap in the screen's format, filled with a busy pattern, that text is
// drawn on; and ways to see where the drawing changed it.

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/gdi.h"

#include <cstdint>
#include <vector>

namespace comdll_test {

// The smallest box around the changed pixels, and how many there are. Changes at (2, 3) and (5, 3)
// give left 2, top 3, right 6, bottom 4, so height() is 1 and pixels is 2.
struct Ink {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0; // exclusive; all 0 when none
  std::int32_t pixels = 0;
  bool empty() const { return pixels == 0; }
  std::int32_t height() const { return bottom - top; }
};

class TextCanvas {
public:
  TextCanvas(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    gdi::device::reset();
    gdi::device::initScreen();
    dc_ = gdi::createCompatibleDc({});
    bitmap_ = gdi::createCompatibleBitmap(dc_, width, height);
    // The object selected before is kept so that the destructor can put it back.
    previous_ = gdi::selectObject(dc_, bitmap_);
    fillPattern();
  }
  ~TextCanvas() {
    // The bitmap has to be out of the context before it is deleted, and the context goes after it.
    gdi::selectObject(dc_, previous_);
    gdi::deleteObject(bitmap_);
    gdi::deleteDc(dc_);
    gdi::device::reset();
  }
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  gdi::Dc dc() const { return dc_; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }

  // Every pixel a different-looking colour, none of them plain black or white.
  static gdi::Colour patternAt(std::int32_t x, std::int32_t y) {
    // The remainder is at most 169, so each channel stays within 40 to 209 on the canvas. Pixel
    // (1, 0) gets 47, 45, 53.
    return gdi::rgb(static_cast<std::uint8_t>(40 + (x * 7 + y * 3) % 170),
                    static_cast<std::uint8_t>(40 + (x * 5 + y * 11) % 170),
                    static_cast<std::uint8_t>(40 + (x * 13 + y * 2) % 170));
  }
  void fillPattern() {
    fillWith([](std::int32_t x, std::int32_t y) { return patternAt(x, y); });
  }
  void fill(gdi::Colour c) {
    fillWith([c](std::int32_t, std::int32_t) { return c; });
  }

  gdi::Colour at(std::int32_t x, std::int32_t y) const { return view().at(x, y); }

  std::vector<gdi::Colour> pixels() const {
    const gdi::device::PixelView v = view();
    std::vector<gdi::Colour> out;
    out.reserve(static_cast<std::size_t>(width_ * height_));
    for (std::int32_t y = 0; y < height_; ++y)
      for (std::int32_t x = 0; x < width_; ++x) out.push_back(v.at(x, y));
    return out;
  }

  // Where the pixels differ from `before`.
  Ink changedFrom(const std::vector<gdi::Colour>& before) const {
    // The box starts inside out, left and top at the far edges and right and bottom at 0, so the
    // first changed pixel sets all four sides.
    Ink ink{width_, height_, 0, 0, 0};
    const std::vector<gdi::Colour> now = pixels();
    for (std::int32_t y = 0; y < height_; ++y)
      for (std::int32_t x = 0; x < width_; ++x)
        if (now[index(x, y)] != before[index(x, y)]) add(&ink, x, y);
    // With no change the box would still be inside out, so it is put back to all zeros.
    if (ink.pixels == 0) ink = {};
    return ink;
  }

  // Rows holding changed pixels, grouped into runs of consecutive rows.
  std::int32_t inkBands(const std::vector<gdi::Colour>& before) const {
    const std::vector<gdi::Colour> now = pixels();
    std::int32_t bands = 0;
    bool previous = false;
    for (std::int32_t y = 0; y < height_; ++y) {
      bool inked = false;
      for (std::int32_t x = 0; x < width_ && !inked; ++x) inked = now[index(x, y)] != before[index(x, y)];
      // A band is counted at its first row only: changes in rows 2, 3, 4 and 7 make 2 bands.
      if (inked && !previous) ++bands;
      previous = inked;
    }
    return bands;
  }

  // Matches the order in which pixels() stores them, top row first, so a copy to compare must come
  // from a canvas of the same size.
  std::size_t index(std::int32_t x, std::int32_t y) const { return static_cast<std::size_t>(y * width_ + x); }

private:
  static void add(Ink* ink, std::int32_t x, std::int32_t y) {
    ink->left = std::min(ink->left, x);
    ink->top = std::min(ink->top, y);
    ink->right = std::max(ink->right, x + 1);
    ink->bottom = std::max(ink->bottom, y + 1);
    ++ink->pixels;
  }

  gdi::device::PixelView view() const {
    gdi::device::PixelView v;
    gdi::device::view(bitmap_, &v);
    return v;
  }

  template <class F>
  void fillWith(F colourAt) {
    const gdi::device::PixelView v = view();
    for (std::int32_t y = 0; y < height_; ++y) {
      // In a bottom-up bitmap the top row lies last in memory: with height 10, y 0 is memory row
      // 9.
      std::uint8_t* row = v.bits + static_cast<std::ptrdiff_t>(v.topDown ? y : height_ - 1 - y) * v.stride;
      for (std::int32_t x = 0; x < width_; ++x) {
        const gdi::Colour c = colourAt(x, y);
        std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * v.bytesPerPixel;
        // Bytes go blue, green, red. Where a pixel has a fourth byte, it is left as it was.
        p[0] = gdi::blueOf(c);
        p[1] = gdi::greenOf(c);
        p[2] = gdi::redOf(c);
      }
    }
  }

  std::int32_t width_;
  std::int32_t height_;
  gdi::Dc dc_;
  gdi::Bitmap bitmap_;
  gdi::Object previous_;
};

} // namespace comdll_test
