// The plain copy: clipping, every pair of formats, overlapping copies.
#include "tests/platform/gdi/gdi_fixture.h"

#include <cstring>
#include <limits>

namespace gdi::testing {
namespace {

// One copy to try: the destination corner, the size, and the source corner that lands on it.
struct Geometry {
  const char* what;
  std::int32_t x, y, width, height, sx, sy;
};

// Source 5x4 and destination 6x5, so both edges of both bitmaps are met.
constexpr std::int32_t kSrcW = 5, kSrcH = 4, kDstW = 6, kDstH = 5;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Each copy is cut to what lies in both bitmaps. "negative destination" puts a 4 by 3 copy at (-2,
// -1), so only columns and rows 0 and 1 are written, from source columns 2 and 3 and rows 1 and 2.
// In the extreme cases sums such as 1 + kMax don't fit in 32 bits, so clipping has to work without
// wrapping.
const Geometry kClipCases[] = {
    {"inside both", 1, 1, 3, 2, 1, 1},
    {"whole source at origin", 0, 0, kSrcW, kSrcH, 0, 0},
    {"negative destination", -2, -1, 4, 3, 0, 0},
    {"negative source", 1, 1, 4, 3, -2, -1},
    {"both negative", -1, -2, 5, 5, -2, -1},
    {"larger than both", -3, -3, 20, 20, -3, -3},
    {"past the destination's far edges", 4, 3, 5, 5, 0, 0},
    {"past the source's far edges", 0, 0, 5, 5, 3, 2},
    {"zero width", 0, 0, 0, 3, 0, 0},
    {"negative height", 0, 0, 3, -2, 0, 0},
    {"wholly outside the destination", 6, 0, 3, 3, 0, 0},
    {"wholly outside the source", 0, 0, 3, 3, -3, 0},
    {"extreme positions", kMin, kMin, kMax, kMax, 0, 0},
    {"extreme sizes", 1, 1, kMax, kMax, 1, 1},
    {"far positive", kMax, kMax, kMax, kMax, kMax, kMax},
};

// What a clipped copy must leave in the destination, pixel by pixel.
Snapshot expectedCopy(const Snapshot& dst, const Snapshot& src, const Geometry& g) {
  // Starts from the old destination, so pixels the copy doesn't reach keep their colour.
  Snapshot out = dst;
  for (std::int32_t y = 0; y < dst.height; ++y) {
    for (std::int32_t x = 0; x < dst.width; ++x) {
      // 64 bits are needed here: 0 - kMin is already one more than a 32-bit number can hold.
      const std::int64_t i = std::int64_t{x} - g.x, j = std::int64_t{y} - g.y;
      if (i < 0 || j < 0 || i >= g.width || j >= g.height) continue;
      const std::int64_t sx = g.sx + i, sy = g.sy + j;
      // A pixel whose source lies outside the source bitmap is left alone and not made black. From
      // source column 3 of 5, only two columns are copied.
      if (!src.contains(sx, sy)) continue;
      out.pixels[static_cast<std::size_t>(y * dst.width + x)] =
          src.at(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
    }
  }
  return out;
}

using FormatPair = std::tuple<Format, Format>;

// Runs once for each pair of the three formats, nine in all, with the destination's format first.
class BlitFormats : public GdiTest, public ::testing::WithParamInterface<FormatPair> {};

TEST_P(BlitFormats, CopiesExactlyTheClippedRectangle) {
  const auto [dstFormat, srcFormat] = GetParam();
  for (const Geometry& g : kClipCases) {
    // New canvases for each case, so one copy can't hide what another did. The two seeds tell
    // source pixels from destination pixels.
    Canvas src(srcFormat, kSrcW, kSrcH);
    Canvas dst(dstFormat, kDstW, kDstH);
    paintPattern(src.bitmap(), 1);
    paintPattern(dst.bitmap(), 2);
    // Worked out before the copy, while the destination still holds its old pixels.
    const Snapshot want = expectedCopy(dst.pixels(), src.pixels(), g);
    EXPECT_TRUE(bitBlt(dst.dc(), g.x, g.y, g.width, g.height, src.dc(), g.sx, g.sy, kSrcCopy)) << g.what;
    EXPECT_EQ(dst.pixels().pixels, want.pixels) << g.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllPairs, BlitFormats,
    ::testing::Combine(::testing::Values(Format::compatible, Format::bgr24TopDown, Format::bgr24BottomUp),
                       ::testing::Values(Format::compatible, Format::bgr24TopDown, Format::bgr24BottomUp)),
    [](const auto& param) {
      return std::string(nameOf(std::get<0>(param.param))) + "_from_" + nameOf(std::get<1>(param.param));
    });

using BlitTest = GdiTest;

TEST_F(BlitTest, TwentyFourToThirtyTwoAndBackIsExact) {
  constexpr std::int32_t w = 7, h = 3; // odd width: 21 pixel bytes and 3 filler bytes a row
  void* bits = nullptr;
  const Bitmap original = makeSection(w, h, &bits);
  auto* bytes = static_cast<std::uint8_t*>(bits);
  // Fills only the 21 pixel bytes of each 24-byte row and leaves the 3 filler bytes at zero, which
  // the memory comparison below relies on.
  for (std::int32_t r = 0; r < h; ++r)
    for (std::int32_t i = 0; i < w * 3; ++i) bytes[r * 24 + i] = static_cast<std::uint8_t>(r * 71 + i * 13 + 200);
  Canvas a(original);
  Canvas back(Format::bgr24BottomUp, w, h);
  // The 32-bit screen in the middle, wider than the picture so that each row
  // is widened and packed whole, and at an offset.
  device::initScreen(w + 9, h + 2);
  const Dc screen = getScreenDc();
  ASSERT_TRUE(bitBlt(screen, 2, 1, w, h, a.dc(), 0, 0, kSrcCopy));
  ASSERT_TRUE(bitBlt(back.dc(), 0, 0, w, h, screen, 2, 1, kSrcCopy));
  EXPECT_TRUE(releaseDc(screen));
  BitmapDesc desc;
  ASSERT_TRUE(getBitmapInfo(back.bitmap(), &desc));
  // Compares all 72 bytes, filler included.
  EXPECT_EQ(std::memcmp(desc.bits, bits, 24 * h), 0) << "pixels equal and filler bytes still zero";
  // The screen's words hold R, G, B and a zero top byte.
  const device::Pixels32 m = device::screen();
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      // The section is bottom-up, so picture row 0 is memory row 2, at byte 48. On the screen that
      // row lies one down and two to the right, where the copy was placed.
      const std::uint8_t* p = bytes + (h - 1 - y) * 24 + x * 3;
      EXPECT_EQ(m.pixels[(y + 1) * m.width + x + 2], std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
    }
}

TEST_F(BlitTest, OverlappingCopyWithinOneBitmapReadsBeforeItWrites) {
  // Shifts go both ways along each axis, because a copy that runs in one fixed order overwrites
  // pixels it has yet to read in some of these directions.
  const struct { std::int32_t dx, dy; } shifts[] = {{1, 1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, -1}};
  for (const Format f : {Format::compatible, Format::bgr24BottomUp}) {
    for (const auto& s : shifts) {
      Canvas c(f, 6, 5);
      paintPattern(c.bitmap());
      const Snapshot before = c.pixels();
      // Moves a 4 by 3 block from (1, 1). A shift of two also pushes it past an edge: with dx 2 it
      // would cover columns 3 to 6 of a bitmap 6 wide, so clipping and overlap meet.
      const Geometry g{"shift", 1 + s.dx, 1 + s.dy, 4, 3, 1, 1};
      ASSERT_TRUE(bitBlt(c.dc(), g.x, g.y, g.width, g.height, c.dc(), g.sx, g.sy, kSrcCopy));
      // The picture from before the copy serves as both source and destination, which is the
      // result of reading everything first.
      EXPECT_EQ(c.pixels().pixels, expectedCopy(before, before, g).pixels)
          << nameOf(f) << " shift " << s.dx << "," << s.dy;
    }
  }
}

TEST_F(BlitTest, StockBitmapReadsBlackAndIsNeverWritten) {
  Canvas picture(Format::compatible, 3, 3);
  paintPattern(picture.bitmap());
  const Dc fresh = createCompatibleDc(Dc{});
  // Drawing into a context that still holds the 1x1 stock bitmap changes nothing...
  EXPECT_TRUE(bitBlt(fresh, 0, 0, 3, 3, picture.dc(), 0, 0, kSrcCopy));
  // The drawing calls still report success, although nothing is changed.
  EXPECT_TRUE(fillRect(fresh, Rect{0, 0, 1, 1}, getStockObject(kWhiteBrush).as<Brush>()));
  // ...and copying from it gives its one black pixel, on every later context too.
  const Dc other = createCompatibleDc(Dc{});
  // Asks for 3 by 3 pixels, but the source has only one, so the rest of the picture must keep its
  // pattern.
  EXPECT_TRUE(bitBlt(picture.dc(), 0, 0, 3, 3, other, 0, 0, kSrcCopy));
  const Snapshot after = picture.pixels();
  EXPECT_EQ(after.at(0, 0), 0u);
  EXPECT_EQ(after.at(1, 0), pattern(1, 0)) << "only the one pixel";
  EXPECT_EQ(after.at(0, 1), pattern(0, 1));
  EXPECT_TRUE(deleteDc(fresh));
  EXPECT_TRUE(deleteDc(other));
}

// An unsupported raster operation, no destination context and no source context are refused one by
// one.
TEST_F(BlitTest, RefusesOtherRasterOperationsAndBadContexts) {
  Canvas a(Format::compatible, 2, 2);
  Canvas b(Format::compatible, 2, 2);
  paintPattern(b.bitmap());
  EXPECT_FALSE(bitBlt(a.dc(), 0, 0, 2, 2, b.dc(), 0, 0, 0x00EE0086));
  EXPECT_FALSE(bitBlt(Dc{}, 0, 0, 2, 2, b.dc(), 0, 0, kSrcCopy));
  EXPECT_FALSE(bitBlt(a.dc(), 0, 0, 2, 2, Dc{}, 0, 0, kSrcCopy));
  // None of the refused copies may have written anything, so the destination is still black.
  EXPECT_EQ(a.pixels().at(0, 0), 0u);
}

} // namespace
} // namespace gdi::testing
