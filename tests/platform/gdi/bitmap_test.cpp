// Compatible bitmaps and 24-bit sections: formats, row order, refusals.
#include "tests/platform/gdi/gdi_fixture.h"

#include <cstring>
#include <functional>
#include <vector>
#include <limits>

namespace gdi::testing {
namespace {

using BitmapTest = GdiTest;

TEST_F(BitmapTest, CompatibleBitmapIsTwentyFourBitTopDownAndBlack) {
  const Dc dc = createCompatibleDc(Dc{}); // holds only the 1x1 stock bitmap
  const Bitmap bitmap = createCompatibleBitmap(dc, 5, 3);
  BitmapDesc desc;
  ASSERT_TRUE(getBitmapInfo(bitmap, &desc));
  EXPECT_EQ(desc.width, 5);
  EXPECT_EQ(desc.height, 3);
  EXPECT_EQ(desc.widthBytes, 16); // 15 bytes of pixels, padded
  EXPECT_EQ(desc.bitsPixel, 24);
  // No pointer to the pixels is handed out here, unlike for a section; the test reads them through
  // the view.
  EXPECT_EQ(desc.bits, nullptr);
  EXPECT_EQ(desc.contentWidth, 5);
  const device::PixelView v = viewOf(bitmap);
  EXPECT_EQ(v.bytesPerPixel, 3);
  EXPECT_TRUE(v.topDown);
  // Runs over whole rows, so the filler byte at the end of each row is checked as well.
  for (std::int32_t i = 0; i < v.stride * v.height; ++i) ASSERT_EQ(v.bits[i], 0) << i;
  EXPECT_TRUE(deleteObject(bitmap));
  EXPECT_TRUE(deleteDc(dc));
}

// A new compatible bitmap is black whatever its memory held before, however it
// is first used: read, copied from, partly drawn on, or covered whole. Each
// case first frees a bitmap full of colour, so the new one likely gets its memory.
TEST_F(BitmapTest, NewBitmapIsBlackWhateverItsMemoryHeldBefore) {
  constexpr std::int32_t w = 16, h = 12;
  // One way to use a new bitmap first: what to do with it, given a second canvas full of colour,
  // and the colour then expected at each pixel.
  struct Case {
    const char* name;
    std::function<void(Dc fresh, Dc colour)> use;
    std::function<Colour(std::int32_t x, std::int32_t y)> expected;
  };
  const auto black = [](std::int32_t, std::int32_t) { return Colour{0}; };
  // Expects the pattern inside the rectangle and black outside it. Right and bottom are exclusive,
  // so {2, 3, 7, 7} covers 5 by 4 pixels.
  const auto colourIn = [](Rect r) {
    return [r](std::int32_t x, std::int32_t y) {
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? pattern(x, y, 3) : Colour{0};
    };
  };
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  // The areas lie inside the bitmap, meet its edges or pass them, since covering a bitmap whole
  // and in part may be handled differently. In "copied onto whole" the copy starts at -2 and is 20
  // wide, so after clipping it covers exactly columns 0 to 15.
  const std::vector<Case> cases{
      {"read", [](Dc, Dc) {}, black},
      {"copied from",
       [](Dc fresh, Dc colour) {
         // The new bitmap is a source before anything has been drawn on it. Its black must wipe
         // out the other canvas, and copying back must give black again.
         bitBlt(colour, 0, 0, w, h, fresh, 0, 0, kSrcCopy);
         bitBlt(fresh, 0, 0, w, h, colour, 0, 0, kSrcCopy);
       },
       black},
      {"partly copied onto", [](Dc fresh, Dc colour) { bitBlt(fresh, 2, 3, 5, 4, colour, 2, 3, kSrcCopy); },
       colourIn({2, 3, 7, 7})},
      {"copied onto a band of whole rows",
       [](Dc fresh, Dc colour) { bitBlt(fresh, 0, 4, w, 5, colour, 0, 4, kSrcCopy); }, colourIn({0, 4, w, 9})},
      {"copied onto its right edge",
       [](Dc fresh, Dc colour) { bitBlt(fresh, 9, 0, w - 9, h, colour, 9, 0, kSrcCopy); }, colourIn({9, 0, w, h})},
      {"copied onto whole",
       [](Dc fresh, Dc colour) { bitBlt(fresh, -2, -2, w + 4, h + 4, colour, -2, -2, kSrcCopy); },
       colourIn({0, 0, w, h})},
      {"partly filled",
       [&](Dc fresh, Dc) {
         fillRect(fresh, Rect{0, 0, 1, 1}, white);
       },
       [](std::int32_t x, std::int32_t y) { return x == 0 && y == 0 ? rgb(255, 255, 255) : Colour{0}; }},
      {"filled whole",
       [&](Dc fresh, Dc) {
         // Reaches one pixel past each side, so it still covers everything once clipped.
         fillRect(fresh, Rect{-1, -1, w + 1, h + 1}, white);
       },
       [](std::int32_t, std::int32_t) { return rgb(255, 255, 255); }},
      {"blended onto in a band",
       [](Dc fresh, Dc) {
         // Full coverage gives the plain text colour. The mask is one row of three pixels, placed
         // at x 4 to 6 in row 5.
         const std::uint8_t full[3] = {255, 255, 255};
         blendCoverage(fresh, 4, 5, full, 3, 1, 3, rgb(255, 255, 255));
       },
       [](std::int32_t x, std::int32_t y) { return y == 5 && x >= 4 && x < 7 ? rgb(255, 255, 255) : Colour{0}; }},
      {"drawn on, then filled black whole",
       [&](Dc fresh, Dc colour) {
         // Puts colour into the bitmap first, so the black fill really has to overwrite something.
         bitBlt(fresh, 0, 0, w, h, colour, 0, 0, kSrcCopy);
         fillRect(fresh, Rect{0, 0, w, h}, getStockObject(kBlackBrush).as<Brush>());
       },
       black},
      {"stretched onto whole",
       [](Dc fresh, Dc colour) { stretchBlt(fresh, 0, 0, w, h, colour, 0, 0, w / 2, h / 2, kSrcCopy); },
       [](std::int32_t x, std::int32_t y) { return pattern(x / 2, y / 2, 3); }},
      {"stretched onto", [](Dc fresh, Dc colour) { stretchBlt(fresh, 0, 0, 4, 4, colour, 0, 0, 2, 2, kSrcCopy); },
       [](std::int32_t x, std::int32_t y) { return x < 4 && y < 4 ? pattern(x / 2, y / 2, 3) : Colour{0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const Bitmap old = createCompatibleBitmap(Dc{}, w, h);
      // Seed 7 here and seed 3 below keep leftovers of the freed bitmap apart from colours that
      // were copied on purpose.
      paintPattern(old, 7);
      deleteObject(old);
    }
    Canvas colour(Format::compatible, w, h);
    paintPattern(colour.bitmap(), 3);
    Canvas fresh(Format::compatible, w, h);
    c.use(fresh.dc(), colour.dc());
    const device::PixelView v = viewOf(fresh.bitmap());
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) {
        ASSERT_EQ(v.at(x, y), c.expected(x, y)) << "at (" << x << ", " << y << ")";
      }
  }
}

TEST_F(BitmapTest, CompatibleBitmapRefusesSizesThatCannotBeMet) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Besides zero and negative sides, these are sizes whose product goes wrong in 32 bits: 65536 x
  // 65536 is 2^32, which wraps to 0, and the least value times -1 does not fit. The last case
  // needs 28380 bytes a row and 268,474,800 bytes in all.
  const struct {
    std::int32_t w, h;
  } cases[] = {{0, 1},       {1, 0},         {-1, 5},
               {5, -1},      {kMax, 1},      {1, kMax},
               {kMax, kMax}, {65536, 65536}, {std::numeric_limits<std::int32_t>::min(), -1},
               {9460, 9460}}; // just past the most memory a bitmap may have
  for (const auto& c : cases) {
    EXPECT_FALSE(createCompatibleBitmap(Dc{}, c.w, c.h)) << c.w << "x" << c.h;
  }
  // A refused creation must not leave a bitmap object behind.
  EXPECT_EQ(device::liveObjects(Kind::bitmap), 0u);
}

TEST_F(BitmapTest, SectionRowsArePaddedAndZeroFilled) {
  // A row is three bytes a pixel, rounded up to a multiple of four: width 5 needs 15 and gets 16,
  // width 4 needs 12 and stays there, width 242 needs 726 and gets 728.
  const struct { std::int32_t width, stride; } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {242, 728}};
  for (const auto& c : cases) {
    void* bits = nullptr;
    const Bitmap b = makeSection(c.width, 3, &bits);
    ASSERT_TRUE(b);
    ASSERT_NE(bits, nullptr);
    BitmapDesc desc;
    ASSERT_TRUE(getBitmapInfo(b, &desc));
    EXPECT_EQ(desc.widthBytes, c.stride) << c.width;
    EXPECT_EQ(desc.bitsPixel, 24);
    EXPECT_EQ(desc.height, 3);
    // The description gives the same pointer that creation returned, so the caller can write
    // pixels directly.
    EXPECT_EQ(desc.bits, bits);
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    for (std::int32_t i = 0; i < c.stride * 3; ++i) ASSERT_EQ(bytes[i], 0);
    EXPECT_TRUE(deleteObject(b));
  }
}

TEST_F(BitmapTest, SectionRowOrderFollowsTheSignOfTheHeight) {
  for (const bool topDown : {true, false}) {
    void* bits = nullptr;
    // A negative height asks for the top row first in memory, a positive one for the bottom row
    // first.
    const Bitmap b = makeSection(2, topDown ? -3 : 3, &bits);
    ASSERT_TRUE(b);
    // Mark the first pixel of memory row 0: blue 10, green 20, red 30.
    auto* bytes = static_cast<std::uint8_t*>(bits);
    bytes[0] = 10;
    bytes[1] = 20;
    bytes[2] = 30;
    const device::PixelView v = viewOf(b);
    EXPECT_EQ(v.topDown, topDown);
    // Memory row 0 is the top row, y 0, when top-down and the bottom row, y 2, otherwise. The
    // colour reads as red 30, green 20, blue 10, since memory holds blue first.
    EXPECT_EQ(v.at(0, topDown ? 0 : 2), rgb(30, 20, 10)) << "topDown " << topDown;
    EXPECT_EQ(v.at(0, topDown ? 2 : 0), 0u);
    EXPECT_TRUE(deleteObject(b));
  }
}

TEST_F(BitmapTest, SectionCreationThatCannotBeMetReturnsNoneAndNullBits) {
  struct Case {
    const char* what;
    // Spoils a description that would otherwise work. The same 4 by 4 one is accepted with the
    // screen's context in a later test, so a refusal comes from the change.
    void (*change)(BitmapInfo&);
    std::uint32_t usage = kDibRgbColours;
  };
  // The extreme sizes also try the arithmetic: the least 32-bit height has no positive
  // counterpart, so its sign can't simply be turned around.
  const Case cases[] = {
      {"32 bits", [](BitmapInfo& i) { i.header.bitCount = 32; }},
      {"8 bits", [](BitmapInfo& i) { i.header.bitCount = 8; }},
      {"compressed", [](BitmapInfo& i) { i.header.compression = 1; }},
      {"zero width", [](BitmapInfo& i) { i.header.width = 0; }},
      {"negative width", [](BitmapInfo& i) { i.header.width = -4; }},
      {"zero height", [](BitmapInfo& i) { i.header.height = 0; }},
      {"short header", [](BitmapInfo& i) { i.header.size = 12; }},
      {"two planes", [](BitmapInfo& i) { i.header.planes = 2; }},
      {"too wide", [](BitmapInfo& i) { i.header.width = std::numeric_limits<std::int32_t>::max(); }},
      {"too tall", [](BitmapInfo& i) { i.header.height = std::numeric_limits<std::int32_t>::min(); }},
      {"too large",
       [](BitmapInfo& i) {
         // Rows of 60000 bytes times 20000 make 1,200,000,000, which still fits in 32 bits, so it
         // is the amount of memory that has to be refused and not an overflow.
         i.header.width = 20000;
         i.header.height = -20000;
       }},
      {"palette colours", [](BitmapInfo&) {}, 1},
  };
  for (const Case& c : cases) {
    BitmapInfo info{};
    info.header.width = 4;
    info.header.height = 4;
    c.change(info);
    void* bits = &info; // anything not null
    EXPECT_FALSE(createDibSection(Dc{}, &info, c.usage, &bits)) << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
  // Pointing at itself merely makes it not null, so that the null afterwards shows the call has
  // set it.
  void* bits = &bits;
  EXPECT_FALSE(createDibSection(Dc{}, nullptr, kDibRgbColours, &bits));
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(device::liveObjects(Kind::bitmap), 0u);
}

TEST_F(BitmapTest, RefusalSwitchFailsEveryBitmapCreation) {
  // The switch acts on the whole device and covers both ways of making a bitmap. It is turned off
  // again before the last creation, which must then succeed.
  device::refuseBitmapCreation(true);
  void* bits = &bits;
  EXPECT_FALSE(makeSection(4, 4, &bits));
  EXPECT_EQ(bits, nullptr);
  EXPECT_FALSE(createCompatibleBitmap(Dc{}, 4, 4));
  device::refuseBitmapCreation(false);
  const Bitmap b = createCompatibleBitmap(Dc{}, 4, 4);
  EXPECT_TRUE(b);
  EXPECT_TRUE(deleteObject(b));
}

TEST_F(BitmapTest, SectionOnAContextThatDoesNotExistIsRefused) {
  BitmapInfo info{};
  info.header.width = 4;
  info.header.height = 4;
  void* bits = &bits;
  EXPECT_FALSE(createDibSection(Dc{12345}, &info, kDibRgbColours, &bits));
  EXPECT_EQ(bits, nullptr);
  // The same description works with a real context, so the refusal above was due to the handle
  // alone.
  const Dc screen = getScreenDc();
  const Bitmap b = createDibSection(screen, &info, kDibRgbColours, &bits);
  EXPECT_TRUE(b);
  EXPECT_NE(bits, nullptr);
  EXPECT_TRUE(deleteObject(b));
  EXPECT_TRUE(releaseDc(screen));
}

TEST_F(BitmapTest, ContentWidthIsRecordedWithinTheBitmapsWidth) {
  const Bitmap b = makeSection(244, 2);
  BitmapDesc desc;
  // Recording a content width leaves the bitmap's own width as it was.
  EXPECT_TRUE(setContentWidth(b, 242));
  ASSERT_TRUE(getBitmapInfo(b, &desc));
  EXPECT_EQ(desc.width, 244);
  EXPECT_EQ(desc.contentWidth, 242);
  // The accepted range is 1 to the bitmap's width: 0 lies just below it and 245 just above 244.
  EXPECT_FALSE(setContentWidth(b, 0));
  EXPECT_FALSE(setContentWidth(b, 245));
  EXPECT_FALSE(getBitmapInfo(b, nullptr));
  EXPECT_TRUE(deleteObject(b));
}

} // namespace
} // namespace gdi::testing
