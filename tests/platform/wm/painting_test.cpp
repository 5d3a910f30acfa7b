/*
 * Checks which windows are painted, in what order, and which pixels that may touch. Areas become
 * invalid through invalidateRect() or by showing and hiding windows; WM_PAINT then arrives either
 * at once through updateWindow() or from the loop. beginPaint() hands out a context limited to the
 * invalid part that shows, and has the background erased if that was asked for. Apart from the
 * erasing test, the tests validate their new windows first, because a newly shown window is
 * already invalid.
 */
#include "tests/platform/wm/wm_fixture.h"
#include "platform/gdi/diagnostics.h"

namespace wm_test {
namespace {

using wm::Hwnd;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// gdi::rgb() keeps red in the low byte, so the brush is 0x0000FF where the screen holds 0xFF0000.
constexpr std::uint32_t kRed = 0xFF0000; // XRGB on the screen

// A paint handler that fills everything it may with red.
std::optional<wm::LResult> paintRed(const Received& r) {
  if (r.message != wm::WM_PAINT) {
    return std::nullopt;
  }
  wm::PaintStruct ps;
  const gdi::Dc dc = wm::beginPaint(r.hwnd, &ps);
  const gdi::Brush red = gdi::createSolidBrush(gdi::rgb(255, 0, 0));
  // Far larger than the windows here, so the clipping of the context alone decides which pixels
  // turn red.
  gdi::fillRect(dc, {-1000, -1000, 1000, 1000}, red);
  wm::endPaint(r.hwnd, &ps);
  gdi::deleteObject(red);
  return 0;
}

class PaintingTest : public WmTest {};

TEST_F(PaintingTest, InvalidateThenUpdatePaintsBeforeUpdateReturns) {
  registerClass(u"Main");
  const Hwnd main = topLevel(u"Main", {10, 10, 50, 50});
  validateAll({main});
  reaction() = paintRed;
  received().clear();

  wm::invalidateRect(main, nullptr, false);
  EXPECT_TRUE(wm::updateWindow(main));
  EXPECT_EQ(messagesOf(main), (std::vector<std::uint32_t>{wm::WM_PAINT})) << "no erase was asked for";
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(49, 49), kRed);
  EXPECT_EQ(pixel(50, 50), kBlack);

  wm::updateWindow(main);
  EXPECT_EQ(messagesOf(main).size(), 1u) << "a valid window is not painted again";
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 0u) << "the paint context was released";
}

TEST_F(PaintingTest, ErasingUsesTheClassBrushUnlessTheWindowSaysItErased) {
  struct Case {
    const char* name;
    std::optional<wm::LResult> eraseAnswer; // nothing: the default procedure
    std::uint32_t pixelAfter;
    bool psErase;
  };
  // Answering 1 claims the erasing is done, so ps.erase is false though the screen stays black.
  // Answering 0 leaves it to the painter, and ps.erase is true. The default procedure fills with
  // the class's white brush and reports it done.
  const Case cases[] = {
      {"default procedure", std::nullopt, kWhite, false},
      {"handler returns 1", 1, kBlack, false},
      {"handler returns 0", 0, kBlack, true},
  };
  registerClass(u"Main", gdi::getStockObject(gdi::kWhiteBrush));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves white behind, which would hide that the others erase nothing.
    fillScreen(kBlack);
    const Hwnd main = topLevel(u"Main", {0, 0, 20, 20});
    std::optional<bool> psErase;
    reaction() = [&](const Received& r) -> std::optional<wm::LResult> {
      if (r.message == wm::WM_ERASEBKGND && c.eraseAnswer) {
        return c.eraseAnswer;
      }
      if (r.message == wm::WM_PAINT) {
        wm::PaintStruct ps;
        // Sends WM_ERASEBKGND from inside, so this same reaction runs again before ps.erase is
        // read.
        wm::beginPaint(r.hwnd, &ps);
        psErase = ps.erase;
        wm::endPaint(r.hwnd, &ps);
        return 0;
      }
      return std::nullopt;
    };
    wm::updateWindow(main); // shown, so invalid with erasing
    EXPECT_EQ(pixel(5, 5), c.pixelAfter);
    EXPECT_EQ(psErase, c.psErase);
    // The reaction refers to psErase, which ends with this pass, so it must not stay installed.
    reaction() = nullptr;
    wm::destroyWindow(main);
  }
}

TEST_F(PaintingTest, APaintContextDrawsOnlyWhereTheWindowShows) {
  registerClass(u"Main");
  const Hwnd parent = topLevel(u"Main", {10, 10, 110, 110});
  // On the screen the child runs from 60 to 160, but the parent ends at 110, so 109 is the last
  // pixel that shows.
  const Hwnd kid = child(u"Main", parent, {50, 50, 150, 150}); // hangs over the parent's edge
  validateAll({parent, kid});
  reaction() = paintRed;

  wm::invalidateRect(kid, nullptr, false);
  wm::updateWindow(kid);
  EXPECT_EQ(pixel(60, 60), kRed);
  EXPECT_EQ(pixel(109, 109), kRed);
  EXPECT_EQ(pixel(110, 110), kBlack) << "outside the parent";
  EXPECT_EQ(pixel(59, 59), kBlack) << "outside the child";
  EXPECT_EQ(pixel(30, 30), kBlack) << "the parent's own area";

  // Only the invalid part is painted.
  fillScreen(kBlack);
  // In the child's client coordinates: screen 60 to 70, with 70 itself outside.
  const gdi::Rect part{0, 0, 10, 10};
  wm::invalidateRect(kid, &part, false);
  wm::updateWindow(kid);
  EXPECT_EQ(pixel(60, 60), kRed);
  EXPECT_EQ(pixel(70, 70), kBlack);
}

TEST_F(PaintingTest, TheQueuePaintsParentsBeforeChildrenAndSkipsHiddenWindows) {
  registerClass(u"Main");
  const Hwnd parent = topLevel(u"Main", {0, 0, 100, 100});
  const Hwnd kid = child(u"Main", parent, {0, 0, 50, 50});
  const Hwnd hidden = child(u"Main", parent, {50, 50, 100, 100}, 0, wm::WS_CHILD);
  validateAll({parent, kid});
  wm::invalidateRect(hidden, nullptr, true);
  wm::invalidateRect(parent, nullptr, true); // covers the child too
  // Timers come after paints, so the first WM_TIMER shows that no paint is left and ends the loop.
  wm::setTimer(parent, 1, 50, nullptr);

  std::vector<Hwnd> painted;
  for (;;) {
    const wm::Msg msg = next();
    if (msg.message == wm::WM_TIMER) {
      break;
    }
    ASSERT_EQ(msg.message, wm::WM_PAINT);
    painted.push_back(msg.hwnd);
    wm::dispatchMessage(&msg); // the default procedure validates
  }
  EXPECT_EQ(painted, (std::vector<Hwnd>{parent, kid}));
}

TEST_F(PaintingTest, HidingAWindowRepaintsWhatItCovered) {
  registerClass(u"Main");
  const Hwnd parent = topLevel(u"Main", {0, 0, 100, 100});
  const Hwnd kid = child(u"Main", parent, {0, 0, 50, 50});
  validateAll({parent, kid});
  wm::showWindow(kid, wm::SW_HIDE);
  received().clear();
  wm::updateWindow(parent);
  // WM_PAINT is recorded first because the erase is sent by beginPaint() while the paint is being
  // handled. That it comes at all shows the uncovered area was marked for erasing.
  EXPECT_EQ(messagesOf(parent), (std::vector<std::uint32_t>{wm::WM_PAINT, wm::WM_ERASEBKGND}));
}

TEST_F(PaintingTest, ATopmostWindowStaysInFrontAndIsPaintedAgainAfterWhatItCovers) {
  registerClass(u"Main");
  const Hwnd bar = wm::createWindow(wm::WS_EX_TOPMOST | wm::WS_EX_NOACTIVATE, u"Main", u"", 0, 0, 294, 240, 26, {},
                                    0, 0, nullptr);
  wm::showWindow(bar, wm::SW_SHOWNOACTIVATE);
  const Hwnd main = topLevel(u"Main", {0, 26, 240, 320}); // made later, shown and activated
  EXPECT_EQ(wm::getForegroundWindow(), main);
  validateAll({bar, main});
  wm::setTimer(main, 1, 50, nullptr);

  // Only main is invalidated, but the bar lies over its rows 294 to 319 and has to be painted too,
  // after main.
  wm::invalidateRect(main, nullptr, true);
  std::vector<Hwnd> painted;
  for (wm::Msg msg = next(); msg.message == wm::WM_PAINT; msg = next()) {
    painted.push_back(msg.hwnd);
    wm::dispatchMessage(&msg);
  }
  EXPECT_EQ(painted, (std::vector<Hwnd>{main, bar}));
}

} // namespace
} // namespace wm_test
