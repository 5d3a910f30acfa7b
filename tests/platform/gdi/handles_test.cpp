// Handles: typed, checked, counted.
#include "tests/platform/gdi/gdi_fixture.h"

namespace gdi::testing {
namespace {

// Made before main, like the system's static objects; it lets go of its bitmap
// after main has returned, when the graphics layer must still answer.
struct HeldUntilExit {
  Bitmap bitmap;
  // The result is ignored because both outcomes are fine. Run alone, the test leaves a live bitmap
  // to delete; if fixture tests ran after it, their reset has already made the handle stale and
  // the call is refused.
  ~HeldUntilExit() { deleteObject(bitmap); }
} heldUntilExit;

// A plain TEST, since the fixture would report the bitmap as left behind and its reset would
// delete it before the process exits.
TEST(HandleLifetime, StaticObjectsMayDeleteTheirBitmapsAsTheProcessExits) {
  heldUntilExit.bitmap = createCompatibleBitmap(Dc{}, 2, 2);
  EXPECT_TRUE(heldUntilExit.bitmap);
}

using HandleTest = GdiTest;

TEST_F(HandleTest, CarryTheirKind) {
  const Dc dc = createCompatibleDc(Dc{});
  const Bitmap bitmap = createCompatibleBitmap(dc, 2, 2);
  const Brush brush = createSolidBrush(rgb(1, 2, 3));
  const Pen pen = createPen(kPsSolid, 1, rgb(1, 2, 3));
  EXPECT_EQ(kindOf(dc.value), Kind::dc);
  EXPECT_EQ(kindOf(bitmap.value), Kind::bitmap);
  EXPECT_EQ(kindOf(brush.value), Kind::brush);
  EXPECT_EQ(kindOf(pen.value), Kind::pen);
  EXPECT_EQ(device::liveObjects(Kind::dc), 1u);
  // Without a kind the count covers all four objects together.
  EXPECT_EQ(device::liveObjects(), 4u);
  EXPECT_TRUE(deleteObject(pen));
  EXPECT_TRUE(deleteObject(brush));
  EXPECT_TRUE(deleteObject(bitmap));
  EXPECT_TRUE(deleteDc(dc));
}

TEST_F(HandleTest, DeletedHandleIsRefusedEvenWhenItsSlotIsReused) {
  const Bitmap old = createCompatibleBitmap(Dc{}, 4, 4);
  ASSERT_TRUE(deleteObject(old));
  const Bitmap reused = createCompatibleBitmap(Dc{}, 4, 4);
  // The two handles must differ even if the second bitmap takes the first one's place, or the old
  // handle would reach the new bitmap in the calls below.
  EXPECT_NE(old, reused);
  BitmapDesc desc;
  EXPECT_FALSE(getBitmapInfo(old, &desc));
  EXPECT_FALSE(deleteObject(old));
  const Dc dc = createCompatibleDc(Dc{});
  EXPECT_FALSE(selectObject(dc, old));
  // The second call is the one that must fail. Should the first fail instead, the context stays
  // alive and the fixture's final count reports it.
  EXPECT_FALSE(deleteDc(dc) && deleteDc(dc)) << "a context is deleted once";
  EXPECT_FALSE(bitBlt(dc, 0, 0, 1, 1, dc, 0, 0, kSrcCopy)) << "the deleted context is refused";
  EXPECT_TRUE(deleteObject(reused));
}

TEST_F(HandleTest, WrongKindAndForgedValuesAreRefused) {
  const Brush brush = createSolidBrush(rgb(9, 9, 9));
  const Dc dc = createCompatibleDc(Dc{});
  BitmapDesc desc;
  // The brush's value dressed up as a bitmap, a context and a pen.
  EXPECT_FALSE(getBitmapInfo(Bitmap{brush.value}, &desc));
  EXPECT_FALSE(deleteDc(Dc{brush.value}));
  EXPECT_FALSE(selectObject(Dc{brush.value}, getStockObject(kBlackPen)));
  EXPECT_FALSE(fillRect(dc, Rect{0, 0, 1, 1}, Brush{dc.value}));
  // The right kind with another generation, or a slot never used.
  EXPECT_FALSE(deleteObject(Brush{brush.value ^ (1u << 16)}));
  // Adding 1000 keeps the kind but moves the handle on to a slot that was never used.
  EXPECT_FALSE(deleteObject(Brush{brush.value + 1000}));
  // The kind alone, with every bit below it zero, names no object either.
  EXPECT_FALSE(deleteObject(Brush{static_cast<std::uint32_t>(Kind::brush) << kKindShift}));
  EXPECT_FALSE(deleteObject(Object{}));
  EXPECT_FALSE(releaseDc(Dc{0xFFFFFFFFu}));
  // The count proves that none of the refused calls deleted the brush on the way.
  EXPECT_EQ(device::liveObjects(Kind::brush), 1u);
  EXPECT_TRUE(deleteObject(brush));
  EXPECT_TRUE(deleteDc(dc));
}

TEST_F(HandleTest, ResetDeletesEverythingAndStalesTheHandles) {
  const Dc dc = createCompatibleDc(Dc{});
  const Bitmap bitmap = createCompatibleBitmap(dc, 3, 3);
  // The bitmap is still selected when the reset comes, which must delete it all the same.
  selectObject(dc, bitmap);
  EXPECT_EQ(device::liveObjects(), 2u);
  device::reset();
  EXPECT_EQ(device::liveObjects(), 0u);
  EXPECT_FALSE(deleteDc(dc));
  EXPECT_FALSE(deleteObject(bitmap));
  EXPECT_TRUE(getStockObject(kBlackBrush)) << "stock objects outlive a reset";
}

TEST_F(HandleTest, StockObjectsAreNotCountedAndNeverDeleted) {
  for (const int id : {kWhiteBrush, kBlackBrush, kBlackPen}) {
    const Object stock = getStockObject(id);
    ASSERT_TRUE(stock) << id;
    EXPECT_FALSE(deleteObject(stock)) << id;
    EXPECT_EQ(getStockObject(id), stock) << "the same object every time";
  }
  EXPECT_EQ(getStockObject(kWhiteBrush).kind(), Kind::brush);
  EXPECT_EQ(getStockObject(kBlackPen).kind(), Kind::pen);
  // An unknown number yields an empty handle.
  EXPECT_FALSE(getStockObject(99));
  EXPECT_EQ(device::liveObjects(), 0u);
}

} // namespace
} // namespace gdi::testing
