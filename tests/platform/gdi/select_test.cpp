// Contexts and what they hold: selection and deletion rules.
#include "tests/platform/gdi/gdi_fixture.h"

namespace gdi::testing {
namespace {

using SelectTest = GdiTest;

// Selecting returns the object replaced, so the test learns what a new context holds by putting
// its own objects in and looking at what comes out. The brush and pen are compared with stock
// handles, the bitmap by its description.
TEST_F(SelectTest, NewMemoryContextHoldsTheStockBitmapBlackBrushAndBlackPen) {
  const Dc dc = createCompatibleDc(Dc{});
  const Bitmap bitmap = createCompatibleBitmap(dc, 2, 2);
  const Brush brush = createSolidBrush(0);
  const Pen pen = createPen(kPsSolid, 1, 0);

  // Kept so that it can be put back below; the test's own bitmap can't be deleted while the
  // context holds it.
  const Object oldBitmap = selectObject(dc, bitmap);
  BitmapDesc desc;
  ASSERT_TRUE(getBitmapInfo(oldBitmap.as<Bitmap>(), &desc));
  EXPECT_EQ(desc.width, 1);
  EXPECT_EQ(desc.height, 1);
  EXPECT_EQ(desc.bitsPixel, 24);
  EXPECT_EQ(selectObject(dc, brush), getStockObject(kBlackBrush));
  EXPECT_EQ(selectObject(dc, pen), getStockObject(kBlackPen));

  // Each selection hands back what it replaces, kind by kind.
  EXPECT_EQ(selectObject(dc, oldBitmap), Object{bitmap});
  EXPECT_EQ(selectObject(dc, getStockObject(kBlackBrush)), Object{brush});
  EXPECT_EQ(selectObject(dc, getStockObject(kBlackPen)), Object{pen});
  // These deletions succeed because the three selections above took the objects out of the context
  // first.
  EXPECT_TRUE(deleteObject(bitmap));
  EXPECT_TRUE(deleteObject(brush));
  EXPECT_TRUE(deleteObject(pen));
  EXPECT_TRUE(deleteDc(dc));
}

TEST_F(SelectTest, ABitmapIsHeldByOneContextAtMost) {
  const Dc a = createCompatibleDc(Dc{});
  const Dc b = createCompatibleDc(a);
  const Bitmap bitmap = createCompatibleBitmap(a, 2, 2);
  ASSERT_TRUE(selectObject(a, bitmap));
  EXPECT_FALSE(selectObject(b, bitmap));
  EXPECT_NE(device::selectedBitmap(b), bitmap);
  // The bitmap is both the old and the new selection here, so the call returns the bitmap itself
  // rather than a failure.
  EXPECT_EQ(selectObject(a, bitmap), Object{bitmap}) << "selecting it again where it is changes nothing";
  // The stock 1x1 bitmap is the exception: b holds it, and a may take it too.
  const Bitmap stock = device::selectedBitmap(b);
  // Taking the stock bitmap makes a give up the test's bitmap, which is what lets b select it two
  // steps later.
  EXPECT_EQ(selectObject(a, stock), Object{bitmap});
  EXPECT_EQ(device::selectedBitmap(a), stock);
  EXPECT_TRUE(selectObject(b, bitmap)) << "free again once a let it go";
  // b still holds the bitmap at this point, so both contexts go before the bitmap is deleted.
  EXPECT_TRUE(deleteDc(b));
  EXPECT_TRUE(deleteDc(a));
  EXPECT_TRUE(deleteObject(bitmap));
}

TEST_F(SelectTest, DeleteIsRefusedWhileSelected) {
  const Dc dc = createCompatibleDc(Dc{});
  const Bitmap bitmap = createCompatibleBitmap(dc, 2, 2);
  const Brush brush = createSolidBrush(0);
  const Pen pen = createPen(kPsSolid, 1, 0);
  const Object oldBitmap = selectObject(dc, bitmap);
  const Object oldBrush = selectObject(dc, brush);
  const Object oldPen = selectObject(dc, pen);
  EXPECT_FALSE(deleteObject(bitmap));
  EXPECT_FALSE(deleteObject(brush));
  EXPECT_FALSE(deleteObject(pen));
  // Only the selections change between the refused deletions and the successful ones, so being
  // selected is what caused the refusal.
  selectObject(dc, oldBitmap);
  selectObject(dc, oldBrush);
  selectObject(dc, oldPen);
  EXPECT_TRUE(deleteObject(bitmap));
  EXPECT_TRUE(deleteObject(brush));
  EXPECT_TRUE(deleteObject(pen));
  EXPECT_TRUE(deleteDc(dc));
}

TEST_F(SelectTest, ABrushOrPenMayBeHeldByManyContexts) {
  const Dc a = createCompatibleDc(Dc{});
  const Dc b = createCompatibleDc(Dc{});
  const Pen pen = createPen(kPsSolid, 1, 0);
  EXPECT_TRUE(selectObject(a, pen));
  EXPECT_TRUE(selectObject(b, pen));
  // Two contexts hold the pen. Deleting a ends one hold, and the pen stays undeletable until b is
  // gone as well.
  EXPECT_TRUE(deleteDc(a));
  EXPECT_FALSE(deleteObject(pen)) << "b still holds it";
  EXPECT_TRUE(deleteDc(b));
  EXPECT_TRUE(deleteObject(pen));
}

TEST_F(SelectTest, DeletingAContextDeselectsButKeepsItsObjects) {
  const Dc dc = createCompatibleDc(Dc{});
  const Bitmap bitmap = createCompatibleBitmap(dc, 2, 2);
  const Brush brush = createSolidBrush(rgb(1, 1, 1));
  // The replaced objects are not kept, because nothing is put back by hand: deleteDc itself has to
  // end both selections.
  selectObject(dc, bitmap);
  selectObject(dc, brush);
  ASSERT_TRUE(deleteDc(dc));
  BitmapDesc desc;
  EXPECT_TRUE(getBitmapInfo(bitmap, &desc));
  const Dc other = createCompatibleDc(Dc{});
  EXPECT_TRUE(selectObject(other, bitmap)) << "the bitmap is free for another context";
  EXPECT_TRUE(deleteDc(other));
  EXPECT_TRUE(deleteObject(bitmap));
  // The brush was never deselected explicitly, so this succeeds only if deleting dc ended its
  // hold.
  EXPECT_TRUE(deleteObject(brush));
}

TEST_F(SelectTest, ScreenAndViewContextsAreReleasedNotDeletedAndHoldNoBitmap) {
  const Dc screen = getScreenDc();
  const Dc view = device::createViewDc(Point{0, 0}, Rect{0, 0, 10, 10});
  const Dc memory = createCompatibleDc(screen);
  const Bitmap bitmap = createCompatibleBitmap(screen, 2, 2);
  EXPECT_FALSE(selectObject(screen, bitmap));
  EXPECT_FALSE(selectObject(view, bitmap));
  EXPECT_FALSE(device::selectedBitmap(view));
  EXPECT_TRUE(selectObject(view, getStockObject(kWhiteBrush))) << "brushes and pens are fine";
  EXPECT_FALSE(deleteDc(screen));
  EXPECT_FALSE(deleteDc(view));
  EXPECT_FALSE(releaseDc(memory));
  // Screen, view and memory make 3: the refused calls above must leave each context alive, ready
  // for its matching release or deletion below.
  EXPECT_EQ(device::liveObjects(Kind::dc), 3u);
  EXPECT_TRUE(releaseDc(screen));
  EXPECT_TRUE(releaseDc(view));
  EXPECT_TRUE(deleteDc(memory));
  EXPECT_TRUE(deleteObject(bitmap));
}

TEST_F(SelectTest, RefusedForBadArguments) {
  const Dc dc = createCompatibleDc(Dc{});
  EXPECT_FALSE(selectObject(Dc{}, getStockObject(kBlackPen)));
  EXPECT_FALSE(selectObject(dc, Object{}));
  // An empty handle is accepted as the model, as in the first line of this test, but a non-empty
  // one that names no context is refused.
  EXPECT_FALSE(createCompatibleDc(Dc{dc.value + 1})) << "modelled on a context that does not exist";
  EXPECT_FALSE(createCompatibleBitmap(Dc{dc.value + 1}, 2, 2));
  EXPECT_TRUE(deleteDc(dc));
}

} // namespace
} // namespace gdi::testing
