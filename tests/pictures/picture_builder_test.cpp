/*
 * Checks how rows of red, green, blue bytes become a 24-bit bitmap, both through the one-call
 * function and through the builder class beneath it. The tests look at raw memory as well as at
 * pixels by coordinate, because the bitmap is stored bottom row first, in blue, green, red order,
 * and widened to a multiple of four. Live-object counts show who owns the bitmap and that the
 * screen context is given back.
 */
#include "pictures/picture_builder.h"

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PictureBuilderTest : public testing::Test {
protected:
  void SetUp() override { gdi::device::initScreen(); }
  // The refusal switch belongs to the device, not to a test, so it is cleared here even for tests
  // that never set it.
  void TearDown() override {
    gdi::device::refuseBitmapCreation(false);
    gdi::device::reset();
  }
};

std::vector<std::uint8_t> solid(std::int32_t width, std::int32_t height, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), value);
}

// Counts rows in memory order, not picture order: in a bottom-up bitmap row 0 is the bottom of the
// picture.
const std::uint8_t* memoryRow(const gdi::device::PixelView& view, std::int32_t row) {
  return view.bits + static_cast<std::ptrdiff_t>(row) * view.stride;
}

// The results match adding 3 and dropping the remainder toward zero: -6 becomes -3 and then 0,
// while -7 becomes -4 and stays. 2147483644 is the largest input for which adding 3 still fits in
// 32 bits.
TEST(Align4Test, RoundsUpToAMultipleOfFourTruncatingTowardZero) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0},     {1, 4},     {3, 4},     {4, 4},  {240, 240}, {242, 244}, {480, 480},
      {529, 532}, {546, 548}, {646, 648}, {-1, 0}, {-6, 0},    {-7, -4},   {2147483644, 2147483644}};
  for (const auto& [n, expected] : cases) {
    EXPECT_EQ(align4(n), expected) << n;
  }
}

TEST_F(PictureBuilderTest, BitmapIsWidenedToAMultipleOfFourAndKnowsItsPictureWidth) {
  const std::pair<std::int32_t, std::int32_t> widths[] = {{240, 240}, {242, 244}, {480, 480},
                                                          {529, 532}, {546, 548}, {646, 648}};
  for (const auto& [width, padded] : widths) {
    const auto rgb = solid(width, 3, 0x80);
    const gdi::Bitmap bitmap = makeBitmapFromRgb(rgb.data(), width, 3);
    gdi::BitmapDesc desc;
    ASSERT_TRUE(gdi::getBitmapInfo(bitmap, &desc)) << width;
    EXPECT_EQ(desc.width, padded);
    EXPECT_EQ(desc.height, 3);
    EXPECT_EQ(desc.bitsPixel, 24);
    // With a width that is a multiple of four, three bytes a pixel already end on a four-byte
    // boundary, so a row has no further padding: 242 becomes 244, or 732 bytes.
    EXPECT_EQ(desc.widthBytes, padded * 3);
    EXPECT_EQ(desc.contentWidth, width);
    EXPECT_TRUE(gdi::deleteObject(bitmap));
  }
}

TEST_F(PictureBuilderTest, TopLeftSourcePixelLandsBlueGreenRedAtTheStartOfTheLastMemoryRow) {
  auto rgb = solid(240, 4, 0);
  rgb[0] = 255;           // red
  // Pixel 239 is the last of the first row, and its third byte is blue.
  rgb[3 * 239 + 2] = 255; // top-right pixel blue
  const gdi::Bitmap bitmap = makeBitmapFromRgb(rgb.data(), 240, 4);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(bitmap, &view));
  EXPECT_FALSE(view.topDown);
  // The picture is 4 rows high, so its top row is memory row 3.
  const std::uint8_t* top = memoryRow(view, 3);
  EXPECT_EQ(top[0], 0);
  EXPECT_EQ(top[1], 0);
  EXPECT_EQ(top[2], 255);
  EXPECT_EQ(top[3 * 239], 255) << "blue comes first in memory";
  EXPECT_EQ(view.at(0, 0), gdi::rgb(255, 0, 0));
  EXPECT_EQ(view.at(239, 0), gdi::rgb(0, 0, 255));
  EXPECT_EQ(view.at(0, 3), gdi::rgb(0, 0, 0));
  gdi::deleteObject(bitmap);
}

TEST_F(PictureBuilderTest, EveryByteOfA240WideBitmapIsWritten) {
  const auto rgb = solid(240, 5, 0xFF);
  const gdi::Bitmap bitmap = makeBitmapFromRgb(rgb.data(), 240, 5);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(bitmap, &view));
  // 240 needs no widening, so no byte of a row may be left at zero.
  for (std::int32_t row = 0; row < 5; ++row) {
    for (std::int32_t i = 0; i < 240 * 3; ++i) {
      ASSERT_EQ(memoryRow(view, row)[i], 0xFF) << row << ", " << i;
    }
  }
  gdi::deleteObject(bitmap);
}

TEST_F(PictureBuilderTest, TheWideningColumnsOfA242WidePictureStayBlack) {
  const auto rgb = solid(242, 6, 0xFF);
  const gdi::Bitmap bitmap = makeBitmapFromRgb(rgb.data(), 242, 6);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(bitmap, &view));
  ASSERT_EQ(view.width, 244);
  for (std::int32_t row = 0; row < 6; ++row) {
    for (std::int32_t i = 0; i < 244 * 3; ++i) {
      // The picture covers bytes 0 to 725 of a row; the six bytes of the two added columns must be
      // 0.
      ASSERT_EQ(memoryRow(view, row)[i], i < 242 * 3 ? 0xFF : 0) << row << ", " << i;
    }
  }
  gdi::deleteObject(bitmap);
}

TEST_F(PictureBuilderTest, TheHandleOutlivesTheBuilderAndBelongsToTheCaller) {
  const auto rgb = solid(8, 8, 1);
  const gdi::Bitmap bitmap = makeBitmapFromRgb(rgb.data(), 8, 8);
  EXPECT_TRUE(bitmap);
  // Exactly one bitmap is left after the call returns, so the caller has to delete it.
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 1u);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 0u) << "the screen context was released";
  EXPECT_TRUE(gdi::deleteObject(bitmap));
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 0u);
}

TEST_F(PictureBuilderTest, CreateAgainDeletesTheBitmapItHeldAndTheDestructorTheLast) {
  {
    cDib24 dib;
    dib.create(16, 16);
    const gdi::Bitmap first = dib.bitmap;
    // Reusing the object must not leak: the count stays at 1 and the first handle stops working.
    dib.create(32, 8);
    EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 1u);
    gdi::BitmapDesc desc;
    EXPECT_FALSE(gdi::getBitmapInfo(first, &desc)) << "the first bitmap is gone";
    EXPECT_EQ(dib.paddedWidth, 32);
    // The screen context is held only during creation.
    EXPECT_EQ(dib.screenDc, gdi::Dc{});
  }
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 0u);
}

TEST_F(PictureBuilderTest, WhenThePlatformMakesNoBitmapTheCallerGetsNoneAndNothingIsWritten) {
  gdi::device::refuseBitmapCreation(true);
  const auto rgb = solid(240, 320, 0xFF);
  EXPECT_FALSE(makeBitmapFromRgb(rgb.data(), 240, 320));
  cDib24 dib;
  // Creation fails inside this call, so the copy must be skipped rather than go through a null
  // pixel pointer.
  dib.fillFromRgb(rgb.data(), 240, 320); // writes nowhere: the sanitizer build would see it
  EXPECT_FALSE(dib.bitmap);
  EXPECT_EQ(dib.pixels, nullptr);
  // Without a kind it counts objects of all kinds, so a screen context kept after the failure
  // would show too.
  EXPECT_EQ(gdi::device::liveObjects(), 0u);
}

} // namespace
