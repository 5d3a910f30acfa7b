// The screen, its context and views onto it.
#include "tests/platform/gdi/gdi_fixture.h"

#include <functional>

namespace gdi::testing {
namespace {

using ScreenTest = GdiTest;

// The pattern on every pixel of the screen, one fill at a time.
void paintScreen() {
  const device::Pixels32 s = device::screen();
  const Dc screen = getScreenDc();
  for (std::int32_t y = 0; y < s.height; ++y)
    for (std::int32_t x = 0; x < s.width; ++x) {
      // One brush per pixel, deleted as soon as it is used; otherwise the fixture would find one
      // left behind for every pixel.
      const Brush brush = createSolidBrush(pattern(x, y));
      fillRect(screen, {x, y, x + 1, y + 1}, brush);
      deleteObject(brush);
    }
  releaseDc(screen);
}

// The raw 32-bit word, with red in bits 16 to 23, green in 8 to 15 and blue lowest. The screen is
// asked for afresh on each call, so the answer stays right after initScreen. The position is not
// checked and must lie on the screen.
std::uint32_t screenWord(std::int32_t x, std::int32_t y) {
  const device::Pixels32 s = device::screen();
  return s.pixels[y * s.width + x];
}

TEST_F(ScreenTest, IsMadeBlackAtTheDefaultSizeOrTheSizeAskedFor) {
  // No initScreen has come before, so this shows the default size.
  device::Pixels32 s = device::screen();
  EXPECT_EQ(s.width, 240);
  EXPECT_EQ(s.height, 320);
  EXPECT_EQ(s.pixels[0], 0u);
  device::initScreen(480, 640);
  // The earlier description is of the old screen and has to be fetched again after initScreen.
  s = device::screen();
  EXPECT_EQ(s.width, 480);
  EXPECT_EQ(s.height, 640);
  EXPECT_EQ(s.pixels[480 * 640 - 1], 0u);
}

TEST_F(ScreenTest, SnapshotOfTheScreenThroughItsContext) {
  device::initScreen(8, 6);
  paintScreen();
  const Dc screen = getScreenDc();
  const Bitmap snap = createCompatibleBitmap(screen, 8, 6);
  const Dc memory = createCompatibleDc(screen);
  const Object previous = selectObject(memory, snap);
  ASSERT_TRUE(bitBlt(memory, 0, 0, 8, 6, screen, 0, 0, kSrcCopy));
  selectObject(memory, previous);
  EXPECT_TRUE(deleteDc(memory));
  EXPECT_TRUE(releaseDc(screen));
  // The screen and memory contexts are gone by now; the bitmap keeps the copied pixels by itself.
  const Snapshot s = snapshot(snap);
  for (std::int32_t y = 0; y < 6; ++y)
    for (std::int32_t x = 0; x < 8; ++x) ASSERT_EQ(s.at(x, y), pattern(x, y)) << x << "," << y;
  EXPECT_TRUE(deleteObject(snap));
}

TEST_F(ScreenTest, ViewDrawsAtItsOriginAndOnlyInsideItsClip) {
  device::initScreen(10, 10);
  // A view whose (0, 0) is screen (2, 3), allowed to touch only screen (3, 3)-(6, 5).
  const Dc view = device::createViewDc(Point{2, 3}, Rect{3, 3, 6, 5});
  const Brush brush = createSolidBrush(rgb(0, 0, 255));
  // The rectangle is far larger than the view, so the clip alone decides what is painted.
  ASSERT_TRUE(fillRect(view, Rect{-10, -10, 100, 100}, brush));
  for (std::int32_t y = 0; y < 10; ++y)
    for (std::int32_t x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x < 6 && y >= 3 && y < 5;
      EXPECT_EQ(screenWord(x, y), inside ? 0x0000FFu : 0u) << x << "," << y;
    }
  // A copy into the view lands at the origin, clipped the same way.
  Canvas src(Format::bgr24BottomUp, 4, 4);
  paintPattern(src.bitmap());
  // Source pixel (0, 0) falls on screen (2, 3), left of the clip, and is dropped. The first one to
  // show is (1, 0), on screen (3, 3).
  ASSERT_TRUE(bitBlt(view, 0, 0, 4, 4, src.dc(), 0, 0, kSrcCopy));
  const Colour c = pattern(1, 0); // lands at screen (3, 3)
  // pattern(1, 0) is rgb(8, 2, 6), so the word expected is 0x080206.
  EXPECT_EQ(screenWord(3, 3), std::uint32_t{redOf(c)} << 16 | std::uint32_t{greenOf(c)} << 8 | blueOf(c));
  EXPECT_EQ(screenWord(2, 3), 0u) << "left of the clip";
  EXPECT_EQ(screenWord(3, 5), 0u) << "below the clip";
  EXPECT_TRUE(releaseDc(view));
  EXPECT_TRUE(deleteObject(brush));
}

TEST_F(ScreenTest, ViewClipBeyondTheScreenIsCutToTheScreen) {
  device::initScreen(4, 4);
  // With this origin the fill below runs from -102 to 98 on the screen, so it covers all of it and
  // reaches past every edge.
  const Dc view = device::createViewDc(Point{-2, -2}, Rect{-100, -100, 100, 100});
  ASSERT_TRUE(fillRect(view, Rect{-100, -100, 100, 100}, getStockObject(kWhiteBrush).as<Brush>()));
  EXPECT_EQ(screenWord(0, 0), 0xFFFFFFu);
  EXPECT_EQ(screenWord(3, 3), 0xFFFFFFu);
  EXPECT_TRUE(releaseDc(view));
}

TEST_F(ScreenTest, DrawCountGrowsOnlyForDrawingThatReachesTheScreen) {
  device::initScreen(10, 10);
  const Dc view = device::createViewDc(Point{0, 0}, Rect{0, 0, 5, 5});
  const Dc screen = getScreenDc();
  Canvas memory(Format::compatible, 4, 4);
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  // The count is compared with this starting value, so drawing done earlier does not matter.
  const std::uint64_t start = device::screenDrawCount();

  fillRect(memory.dc(), Rect{0, 0, 4, 4}, white);
  EXPECT_EQ(device::screenDrawCount(), start) << "memory contexts are not the screen";
  fillRect(view, Rect{0, 0, 4, 4}, white);
  // The count goes up by one for a call, not for each of its 16 pixels.
  EXPECT_EQ(device::screenDrawCount(), start + 1);
  bitBlt(screen, 0, 0, 4, 4, memory.dc(), 0, 0, kSrcCopy);
  EXPECT_EQ(device::screenDrawCount(), start + 2);
  // This rectangle is on the screen but outside the view's 5 by 5 clip.
  fillRect(view, Rect{6, 6, 8, 8}, white);
  EXPECT_EQ(device::screenDrawCount(), start + 2) << "clipped away entirely: nothing changed";
  bitBlt(memory.dc(), 0, 0, 4, 4, view, 0, 0, kSrcCopy);
  EXPECT_EQ(device::screenDrawCount(), start + 2) << "reading the screen is not drawing";
  EXPECT_TRUE(releaseDc(view));
  EXPECT_TRUE(releaseDc(screen));
}

// The rows a frame changed: a copy that writes what is there already counts
// nothing, one that changes a single row counts that row, other drawing
// counts the rows it reaches, and a new screen counts everything.
TEST_F(ScreenTest, ChangedRowsAreTheRowsThatReallyChanged) {
  using Span = device::RowSpan;
  device::initScreen(8, 10);
  // A span runs from its top row up to but not including its bottom row, so {0, 10} is all ten
  // rows. Taking it also clears it, so each check below sees only what happened since the one
  // before.
  EXPECT_EQ(device::takeScreenChanges(), (Span{0, 10})) << "a new screen is new everywhere";
  EXPECT_EQ(device::takeScreenChanges(), (Span{})) << "taking the changes starts afresh";

  const Dc screen = getScreenDc();
  Canvas memory(Format::compatible, 8, 10); // black, like the screen
  ASSERT_TRUE(bitBlt(screen, 0, 0, 8, 10, memory.dc(), 0, 0, kSrcCopy));
  EXPECT_EQ(device::takeScreenChanges(), (Span{})) << "black copied onto black changes nothing";

  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  fillRect(memory.dc(), Rect{5, 4, 6, 5}, white); // one pixel of row 4
  fillRect(memory.dc(), Rect{0, 7, 1, 8}, white); // and one of row 7
  const std::uint64_t draws = device::screenDrawCount();
  ASSERT_TRUE(bitBlt(screen, 0, 0, 8, 10, memory.dc(), 0, 0, kSrcCopy));
  // One span has to hold both changed rows, 4 and 7, so it takes in rows 5 and 6 although they are
  // the same as before.
  EXPECT_EQ(device::takeScreenChanges(), (Span{4, 8}));
  EXPECT_EQ(screenWord(5, 4), 0xFFFFFFu);
  EXPECT_EQ(device::screenDrawCount(), draws + 1);

  ASSERT_TRUE(bitBlt(screen, 0, 0, 8, 10, memory.dc(), 0, 0, kSrcCopy));
  EXPECT_EQ(device::takeScreenChanges(), (Span{})) << "the same frame again";

  const Dc view = device::createViewDc(Point{0, 2}, Rect{0, 2, 8, 10});
  fillRect(view, Rect{0, 0, 2, 1}, white);                            // screen row 2
  // Row 4 of the bitmap holds the white pixel, so black row 9 of the screen really changes.
  ASSERT_TRUE(bitBlt(view, 0, 7, 8, 1, memory.dc(), 0, 4, kSrcCopy)); // row 4 onto screen row 9
  // Rows 2 and 9 come from two separate calls and are joined into one span.
  EXPECT_EQ(device::takeScreenChanges(), (Span{2, 10})) << "changes gather until taken";

  device::initScreen(8, 10);
  EXPECT_EQ(device::takeScreenChanges(), (Span{0, 10})) << "a screen made again";
  EXPECT_TRUE(releaseDc(view));
  EXPECT_TRUE(releaseDc(screen));
}

// A copy onto the screen that changes one pixel of a long row, wherever in
// the row it is, changes that row and shows the whole row as copied.
TEST_F(ScreenTest, OnePixelChangedAnywhereInALongRowChangesTheRow) {
  using Span = device::RowSpan;
  constexpr std::int32_t w = 203, h = 3;
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  // The first pixel, the two on either side of a boundary at 64, one in the middle and the last.
  // As 203 is not a multiple of 64, the last falls in a shorter remainder, where a comparison done
  // in blocks could miss it.
  for (const std::int32_t x : {0, 63, 64, 130, w - 1}) {
    SCOPED_TRACE(x);
    device::initScreen(w, h);
    Canvas frame(Format::compatible, w, h);
    paintPattern(frame.bitmap(), 5);
    const Dc screen = getScreenDc();
    ASSERT_TRUE(bitBlt(screen, 0, 0, w, h, frame.dc(), 0, 0, kSrcCopy));
    // Drops the changes of the first frame, so that only the single pixel can account for the span
    // checked later.
    device::takeScreenChanges();
    // White differs from any pixel of the pattern here: green in row 1 is 13 + 2 = 15.
    fillRect(frame.dc(), Rect{x, 1, x + 1, 2}, white);
    ASSERT_TRUE(bitBlt(screen, 0, 0, w, h, frame.dc(), 0, 0, kSrcCopy));
    EXPECT_TRUE(releaseDc(screen));
    EXPECT_EQ(device::takeScreenChanges(), (Span{1, 2}));
    const Snapshot shown = snapshot(frame.bitmap());
    // The whole row is compared, since a copy limited to the changed part could leave the wrong
    // pixels around it.
    for (std::int32_t i = 0; i < w; ++i) {
      const Colour c = shown.at(i, 1);
      ASSERT_EQ(screenWord(i, 1), std::uint32_t{redOf(c)} << 16 | std::uint32_t{greenOf(c)} << 8 | blueOf(c)) << i;
    }
  }
}

// A new bitmap is black where nothing was drawn on it, and that black reaches
// the screen as any other pixels do, counted as changed only where the screen
// held something else.
TEST_F(ScreenTest, TheBlackOfANewBitmapReachesTheScreen) {
  using Span = device::RowSpan;
  constexpr std::int32_t w = 9, h = 12;
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  const Brush black = getStockObject(kBlackBrush).as<Brush>();
  const struct {
    const char* what;
    bool screenPainted;
    // Draws on the new bitmap before it is copied to the screen. A std::function is needed because
    // some cases capture the brushes.
    std::function<void(Dc)> draw;
    Rect white;   // what the screen shows white afterwards; black elsewhere
    Span changed; // with the screen black before, unless screenPainted
  } cases[] = {
      {"nothing drawn, onto black", false, [](Dc) {}, {}, {}},
      {"nothing drawn, onto a picture", true, [](Dc) {}, {}, {0, h}},
      {"a band of rows",
       false,
       [&](Dc dc) {
         fillRect(dc, Rect{0, 3, w, 6}, white);
       },
       {0, 3, w, 6},
       {3, 6}},
      {"a spot",
       false,
       [&](Dc dc) {
         fillRect(dc, Rect{2, 8, 4, 9}, white);
       },
       {2, 8, 4, 9},
       {8, 9}},
      {"filled, then filled black whole",
       false,
       [&](Dc dc) {
         fillRect(dc, Rect{0, 0, w, h}, white);
         // The bitmap has been drawn on but is black again, so copying it onto the black screen
         // must count no row as changed.
         fillRect(dc, Rect{0, 0, w, h}, black);
       },
       {},
       {}},
      {"a band, then partly copied over from another new bitmap",
       false,
       [&](Dc dc) {
         fillRect(dc, Rect{0, 9, w, 11}, white);
         // This second bitmap is destroyed when the lambda returns, so the black of row 10 must be
         // in the first one by then. Only row 9 of the white band is left.
         Canvas other(Format::compatible, w, h);
         bitBlt(dc, 0, 10, w, 1, other.dc(), 0, 0, kSrcCopy);
       },
       {0, 9, w, 10},
       {9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device::initScreen(w, h);
    if (c.screenPainted) paintScreen();
    // Forgets the rows counted for the new screen and for painting it, leaving those of the copy
    // alone.
    device::takeScreenChanges();
    Canvas frame(Format::compatible, w, h);
    c.draw(frame.dc());
    const Dc screen = getScreenDc();
    ASSERT_TRUE(bitBlt(screen, 0, 0, w, h, frame.dc(), 0, 0, kSrcCopy));
    EXPECT_TRUE(releaseDc(screen));
    EXPECT_EQ(device::takeScreenChanges(), c.changed);
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) {
        // A case without a white rectangle has an empty one, which no pixel is inside, so the
        // whole screen must be black.
        const bool inWhite = x >= c.white.left && x < c.white.right && y >= c.white.top && y < c.white.bottom;
        ASSERT_EQ(screenWord(x, y), inWhite ? 0xFFFFFFu : 0u) << "at " << x << "," << y;
      }
  }
}

// A black frame copied onto a screen that a black frame left black is not
// compared again, so every kind of drawing that reaches the screen in between
// must be undone by the next black frame, and its rows counted as changed.
TEST_F(ScreenTest, ABlackFrameUndoesAnyDrawingOnTheScreenSinceTheLast) {
  using Span = device::RowSpan;
  constexpr std::int32_t w = 9, h = 12;
  const Brush white = getStockObject(kWhiteBrush).as<Brush>();
  // Full coverage for a mask of 3 by 2, so the text case writes its colour unmixed.
  const std::uint8_t coverage[2 * 3] = {255, 255, 255, 255, 255, 255};
  const struct {
    const char* what;
    std::function<void(Dc screen, Dc picture)> draw;
  } cases[] = {
      {"a fill",
       [&](Dc screen, Dc) {
         fillRect(screen, Rect{1, 2, 3, 4}, white);
       }},
      {"text", [&](Dc screen, Dc) { blendCoverage(screen, 4, 5, coverage, 3, 2, 3, rgb(9, 9, 9)); }},
      {"a line",
       [&](Dc screen, Dc) {
         const Pen pen = createPen(kPsSolid, 1, rgb(255, 255, 255));
         const Object held = selectObject(screen, pen);
         const Point points[] = {{0, 8}, {8, 8}};
         polyline(screen, points, 2);
         // The old pen goes back first, so that the new one is no longer selected when it is
         // deleted.
         selectObject(screen, held);
         deleteObject(pen);
       }},
      {"a picture over part of a row",
       [&](Dc screen, Dc picture) { bitBlt(screen, 2, 3, 4, 2, picture, 0, 0, kSrcCopy); }},
      {"a picture, then black over part of its rows",
       [&](Dc screen, Dc picture) {
         bitBlt(screen, 0, 3, w, 2, picture, 0, 0, kSrcCopy);
         Canvas black(Format::compatible, w, h);
         // Columns 0 to 3 of the two rows turn black again while columns 4 to 8 keep the picture.
         // A black copy over part of a row must not make the row pass for black.
         bitBlt(screen, 0, 3, 4, 2, black.dc(), 0, 0, kSrcCopy);
       }},
      {"a picture through a view",
       [&](Dc, Dc picture) {
         const Dc view = device::createViewDc(Point{0, 6}, Rect{0, 6, w, 8});
         bitBlt(view, 0, 0, w, 2, picture, 0, 0, kSrcCopy);
         releaseDc(view);
       }},
      {"a picture stretched",
       [&](Dc screen, Dc picture) { stretchBlt(screen, 0, 9, w, 3, picture, 0, 0, 3, 1, kSrcCopy); }},
      {"a picture resampled",
       [&](Dc screen, Dc picture) { stretchBlt(screen, 0, 0, 7, 5, picture, 0, 0, 5, 4, kSrcCopy); }},
      {"the screen copied onto itself",
       [&](Dc screen, Dc picture) {
         bitBlt(screen, 0, 0, w, 1, picture, 0, 0, kSrcCopy);
         // Row 0 is no longer among the pending changes when the screen is copied onto itself, yet
         // it still holds the picture, so the next black frame has to clear both row 0 and row 10.
         device::takeScreenChanges();
         bitBlt(screen, 0, 10, w, 1, screen, 0, 0, kSrcCopy);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device::initScreen(w, h);
    const Dc screen = getScreenDc();
    Canvas black(Format::compatible, w, h);
    Canvas picture(Format::compatible, w, h);
    paintPattern(picture.bitmap(), 3);
    // This first black frame puts the screen into the known black state that each case then
    // disturbs.
    ASSERT_TRUE(bitBlt(screen, 0, 0, w, h, black.dc(), 0, 0, kSrcCopy));
    device::takeScreenChanges();
    c.draw(screen, picture.dc());
    Span drawn;
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) {
        if (screenWord(x, y) == 0) continue;
        // Rows are visited from the top, so the first lit pixel fixes the top and later ones only
        // move the bottom. Lit rows 0 and 10 give {0, 11}, with the black rows between them
        // included.
        drawn = drawn.empty() ? Span{y, y + 1} : Span{drawn.top, y + 1};
      }
    // A case that lit nothing would have nothing to undo and would prove nothing.
    ASSERT_FALSE(drawn.empty());
    // Drops the changes made by the drawing itself, so that the span taken after the copy belongs
    // to the black frame alone.
    device::takeScreenChanges();
    // A second new bitmap, not the one used for the first black frame: the screen must be cleared
    // whichever black bitmap comes next.
    Canvas next(Format::compatible, w, h);
    ASSERT_TRUE(bitBlt(screen, 0, 0, w, h, next.dc(), 0, 0, kSrcCopy));
    EXPECT_TRUE(releaseDc(screen));
    EXPECT_EQ(device::takeScreenChanges(), drawn);
    // Counts over the whole screen, so a failure reports one number instead of a message for each
    // pixel.
    std::int32_t left = 0; // pixels the black frame did not reach
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) left += screenWord(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(left, 0);
  }
}

TEST_F(ScreenTest, CopyWithinTheScreenBetweenTwoViews) {
  device::initScreen(6, 6);
  paintScreen();
  const Dc from = device::createViewDc(Point{0, 0}, Rect{0, 0, 6, 6});
  const Dc to = device::createViewDc(Point{1, 1}, Rect{0, 0, 6, 6});
  // Source and target are the same pixels and overlap, so the copy must not read what it has
  // already overwritten. Done naively from the top left, it would drag pattern(0, 0) all the way
  // down the diagonal.
  ASSERT_TRUE(bitBlt(to, 0, 0, 5, 5, from, 0, 0, kSrcCopy)); // everything moves down-right by one
  const Colour c = pattern(2, 2);
  // Source (2, 2) moves to (3, 3). It is rgb(15, 28, 19), while a smeared copy would show rgb(1,
  // 2, 3) from the corner.
  EXPECT_EQ(screenWord(3, 3), std::uint32_t{redOf(c)} << 16 | std::uint32_t{greenOf(c)} << 8 | blueOf(c));
  const Colour corner = pattern(4, 4);
  EXPECT_EQ(screenWord(5, 5),
            std::uint32_t{redOf(corner)} << 16 | std::uint32_t{greenOf(corner)} << 8 | blueOf(corner));
  EXPECT_TRUE(releaseDc(from));
  EXPECT_TRUE(releaseDc(to));
}

} // namespace
} // namespace gdi::testing
