// The fader on a composition: the exact rectangle blended and copied back, the
// working bitmap kept, and replaced when a rectangle does not fit in it.

#include "effects/fader.h"
#include "effects/tint_pass.h"
#include "tests/effects/effects_fixture.h"
#include "platform/gdi/diagnostics.h"

#include <gtest/gtest.h>

namespace {

using effects_test::Composition;
using effects_test::positionColour;

// Checks the fader against a model computed pixel by pixel. A test paints the composition with
// colours that depend on position, applies the fader to a rectangle, then compares the surface
// with the tint reference inside the rectangle and the untouched colours outside it. The fader
// keeps its working bitmap between calls, so the order of calls within a test decides whether that
// bitmap is reused, replaced or still absent. Blending works in place on the composition, which is
// why it is repainted before a further comparison.
class FaderTest : public effects_test::ShowTest {
protected:
  // A composition holding positionColour at every pixel.
  void paintPositions(Composition& c) {
    gdi::device::PixelView view;
    ASSERT_TRUE(gdi::device::view(c.bitmap(), &view));
    for (std::int32_t y = 0; y < view.height; ++y) {
      for (std::int32_t x = 0; x < view.width; ++x) {
        std::uint8_t* p = view.bits + y * view.stride + x * view.bytesPerPixel;
        const gdi::Colour colour = positionColour(x, y);
        p[0] = gdi::blueOf(colour);
        p[1] = gdi::greenOf(colour);
        p[2] = gdi::redOf(colour);
      }
    }
  }

  // Runs the reference pass on a single pixel. The array has four bytes because a one-pixel row of
  // three bytes is padded to a four-byte stride, and the channels go in as blue, green, red.
  static gdi::Colour tinted(gdi::Colour c, std::int32_t threshold, std::int32_t level, gdi::Colour colour) {
    std::uint8_t px[4] = {gdi::blueOf(c), gdi::greenOf(c), gdi::redOf(c), 0};
    tintPassReference(px, 1, 1, threshold, level, colour);
    return gdi::rgb(px[2], px[1], px[0]);
  }

  // Every pixel inside `rect` is the tinted original, every pixel outside the original.
  void expectOnlyRectTinted(const Composition& c, const gdi::Rect& rect, std::int32_t level) {
    for (std::int32_t y = 0; y < 320; ++y) {
      for (std::int32_t x = 0; x < 240; ++x) {
        // Right and bottom are exclusive, so {0, 0, 0, 0} contains no pixel and the check then
        // demands an entirely unchanged surface.
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        const gdi::Colour original = positionColour(x, y);
        const gdi::Colour expected = inside ? tinted(original, 0, level, 0) : original;
        ASSERT_EQ(c.at(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
};

TEST_F(FaderTest, BlendsTheWholeSurfaceAndKeepsItsWorkingBitmap) {
  Composition c;
  paintPositions(c);
  fader.apply(c.dc(), 0, 0, 240, 320, 0, 77, 0);
  expectOnlyRectTinted(c, {0, 0, 240, 320}, 77);
  const gdi::Bitmap working = fader.workingBitmap();
  ASSERT_TRUE(working);
  // Only the composition's own context is left once the application is over.
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 1u);

  paintPositions(c);
  // The last two extents are width and height, not edges: top 94 plus height 131 gives the bottom
  // edge 225 expected below.
  fader.apply(c.dc(), 0, 94, 240, 131, 0, 200, 0);
  EXPECT_EQ(fader.workingBitmap(), working) << "a shorter rectangle reuses the working bitmap";
  expectOnlyRectTinted(c, {0, 94, 240, 225}, 200);
}

TEST_F(FaderTest, ARectangleOfAnotherWidthOrTallerGetsAWorkingBitmapThatHoldsIt) {
  Composition c;
  fader.apply(c.dc(), 0, 0, 240, 131, 0, 10, 0);
  const gdi::Bitmap first = fader.workingBitmap();

  struct Case {
    gdi::Rect rect;
  };
  const Case cases[] = {
      {{0, 0, 240, 320}},     // taller than the first
      {{17, 40, 117, 90}},    // narrower: another stride
      {{-204, 57, 444, 263}}, // wider than the surface, at a negative x
      {{200, 300, 300, 400}}, // partly off the surface
  };
  for (const Case& k : cases) {
    paintPositions(c);
    fader.apply(c.dc(), k.rect.left, k.rect.top, k.rect.width(), k.rect.height(), 0, 128, 0);
    gdi::BitmapDesc desc;
    ASSERT_TRUE(gdi::getBitmapInfo(fader.workingBitmap(), &desc));
    EXPECT_EQ(desc.width, k.rect.width());
    // The width must match exactly because it sets the stride, while spare rows do no harm.
    EXPECT_GE(desc.height, k.rect.height());
    // Pixels can only be compared where the surface exists: {-204, 57, 444, 263} is clipped to {0,
    // 57, 240, 263}.
    const gdi::Rect visible{std::max(k.rect.left, 0), std::max(k.rect.top, 0), std::min(k.rect.right, 240),
                            std::min(k.rect.bottom, 320)};
    expectOnlyRectTinted(c, visible, 128);
  }
  EXPECT_NE(fader.workingBitmap(), first);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 2u) << "the composition and one working bitmap";
}

TEST_F(FaderTest, WithoutAWorkingBitmapTheTargetStaysAsItWasAndTheNextCallTriesAgain) {
  Composition c;
  paintPositions(c);
  // The composition is made before this, since it needs a bitmap of its own. Level 0 with black
  // would blacken the whole surface, so an unchanged picture proves that nothing was copied back.
  gdi::device::refuseBitmapCreation(true);
  fader.apply(c.dc(), 0, 0, 240, 320, 0, 0, 0);
  EXPECT_FALSE(fader.workingBitmap());
  expectOnlyRectTinted(c, {0, 0, 0, 0}, 0);

  gdi::device::refuseBitmapCreation(false);
  fader.apply(c.dc(), 0, 0, 240, 320, 0, 0, 0);
  EXPECT_TRUE(fader.workingBitmap());
  EXPECT_TRUE(c.all({0, 0, 240, 320}, 0));
}

TEST_F(FaderTest, AnEmptyRectangleChangesNothing) {
  Composition c;
  paintPositions(c);
  // Gives the fader a working bitmap first, so the empty calls below cannot pass merely because
  // there is none.
  fader.apply(c.dc(), 0, 0, 240, 320, 0, 50, 0);
  paintPositions(c);
  fader.apply(c.dc(), 10, 10, 0, 100, 0, 0, 0);
  fader.apply(c.dc(), 10, 10, -30, 100, 0, 0, 0);
  fader.apply(c.dc(), 10, 10, 100, -5, 0, 0, 0);
  expectOnlyRectTinted(c, {0, 0, 0, 0}, 0);
}

TEST_F(FaderTest, PrepareRecordsTheRectangleAndReportsTheWorkingBitmap) {
  Composition c;
  EXPECT_EQ(fader.prepare(c.dc(), 0, 0, 240, 320, 0, 10, 0), 1);
  gdi::device::refuseBitmapCreation(true);
  // With creation refused, a result of 1 can only come from the bitmap kept by the first call. The
  // 100-wide request fails although it is smaller, because its width differs.
  EXPECT_EQ(fader.prepare(c.dc(), 0, 0, 240, 200, 0, 10, 0), 1) << "kept, fits";
  EXPECT_EQ(fader.prepare(c.dc(), 0, 0, 100, 200, 0, 10, 0), 0) << "does not fit, cannot be made";
  gdi::device::refuseBitmapCreation(false);
}

} // namespace
