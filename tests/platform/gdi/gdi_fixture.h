#pragma once
// Shared by the graphics tests: a fixture that starts from a fresh device and
// checks that a test leaves no object behind, and small helpers for bitmaps of
// known content.

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gdi::testing {

class GdiTest : public ::testing::Test {
protected:
  void SetUp() override { device::reset(); }
  void TearDown() override {
    EXPECT_EQ(device::liveObjects(Kind::dc), 0u) << "a context was left behind";
    EXPECT_EQ(device::liveObjects(Kind::bitmap), 0u) << "a bitmap was left behind";
    EXPECT_EQ(device::liveObjects(Kind::brush), 0u) << "a brush was left behind";
    EXPECT_EQ(device::liveObjects(Kind::pen), 0u) << "a pen was left behind";
    device::reset();
  }
};

// compatible: a compatible bitmap, the format memory contexts draw in.
enum class Format { compatible, bgr24TopDown, bgr24BottomUp };

inline const char* nameOf(Format f) {
  switch (f) {
  case Format::compatible: return "compatible";
  case Format::bgr24TopDown: return "bgr24TopDown";
  case Format::bgr24BottomUp: return "bgr24BottomUp";
  }
  return "?";
}

inline Bitmap makeSection(std::int32_t width, std::int32_t height, void** bits = nullptr) {
  BitmapInfo info{};
  info.header.width = width;
  info.header.height = height;
  void* ignored = nullptr;
  return createDibSection(Dc{}, &info, kDibRgbColours, bits ? bits : &ignored);
}

inline Bitmap makeBitmap(Format f, std::int32_t width, std::int32_t height) {
  switch (f) {
  case Format::compatible: return createCompatibleBitmap(Dc{}, width, height);
  case Format::bgr24TopDown: return makeSection(width, -height);
  case Format::bgr24BottomUp: return makeSection(width, height);
  }
  return Bitmap{};
}

inline device::PixelView viewOf(Bitmap b) {
  device::PixelView v;
  EXPECT_TRUE(device::view(b, &v));
  return v;
}

inline void put(const device::PixelView& v, std::int32_t x, std::int32_t y, Colour c) {
  const std::int32_t row = v.topDown ? y : v.height - 1 - y;
  std::uint8_t* p = v.bits + row * v.stride + x * v.bytesPerPixel;
  p[0] = blueOf(c);
  p[1] = greenOf(c);
  p[2] = redOf(c);
}

// A colour that differs from pixel to pixel of any small bitmap, and never black.
inline Colour pattern(std::int32_t x, std::int32_t y, std::int32_t seed = 0) {
  return rgb(static_cast<std::uint8_t>(x * 7 + seed + 1), static_cast<std::uint8_t>(y * 13 + 2),
             static_cast<std::uint8_t>(x * 3 + y * 5 + seed * 11 + 3));
}

inline void paintPattern(Bitmap b, std::int32_t seed = 0) {
  const device::PixelView v = viewOf(b);
  for (std::int32_t y = 0; y < v.height; ++y)
    for (std::int32_t x = 0; x < v.width; ++x) put(v, x, y, pattern(x, y, seed));
}

// The colours of a bitmap, row after row from the top.
struct Snapshot {
  std::int32_t width = 0, height = 0;
  std::vector<Colour> pixels;
  Colour at(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

inline Snapshot snapshot(Bitmap b) {
  const device::PixelView v = viewOf(b);
  Snapshot s{v.width, v.height, {}};
  for (std::int32_t y = 0; y < v.height; ++y)
    for (std::int32_t x = 0; x < v.width; ++x) s.pixels.push_back(v.at(x, y));
  return s;
}

// A memory context with its own bitmap selected; both go with it.
class Canvas {
public:
  explicit Canvas(Bitmap bitmap) : bitmap_(bitmap), dc_(createCompatibleDc(Dc{})) {
    previous_ = selectObject(dc_, bitmap_);
  }
  Canvas(Format f, std::int32_t width, std::int32_t height) : Canvas(makeBitmap(f, width, height)) {}
  ~Canvas() {
    selectObject(dc_, previous_);
    deleteDc(dc_);
    deleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Dc dc() const { return dc_; }
  Bitmap bitmap() const { return bitmap_; }
  Snapshot pixels() const { return snapshot(bitmap_); }

private:
  Bitmap bitmap_;
  Dc dc_;
  Object previous_;
};

} // namespace gdi::testing
