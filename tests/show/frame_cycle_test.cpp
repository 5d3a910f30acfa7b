// paintFrame as a window's paint handler: one step of the show per repaint,
// copied to the window, except while a wait holds the previous frame.

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/wm/wm.h"
#include "show/frame_cycle.h"
#include "show/state/show_state.h"
#include "tests/show/show_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr gdi::Colour kGrey = gdi::rgb(200, 200, 200);

wm::LResult canvasProc(wm::Hwnd hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  if (message == wm::WM_PAINT) return paintFrame(hwnd, message, wParam, lParam);
  if (message == wm::WM_ERASEBKGND) return 1;
  return wm::defWindowProc(hwnd, message, wParam, lParam);
}

class FrameCycleTest : public show_test::ShowTest {
protected:
  void SetUp() override {
    show_test::ShowTest::SetUp();
    wm::device::reset();
    gdi::device::initScreen();
    wm::WndClass wc;
    wc.proc = canvasProc;
    wc.className = u"cWin1a";
    ASSERT_NE(wm::registerClass(wc), 0);
    canvas_ = wm::createWindow(0, u"cWin1a", u"", wm::WS_VISIBLE, 0, 0, 240, 320, wm::Hwnd{}, 0,
                               base::kModuleInstance, nullptr);
    ASSERT_TRUE(canvas_);
    wm::validateRect(canvas_, nullptr);
  }
  void TearDown() override {
    wm::destroyWindow(canvas_);
    wm::device::reset();
    show_test::ShowTest::TearDown();
  }

  // A repaint of the whole canvas, as the timer asks for it.
  void repaint() {
    wm::invalidateRect(canvas_, nullptr, false);
    wm::updateWindow(canvas_);
    EXPECT_EQ(inPaint, 0);
  }

  static std::uint32_t screenAt(std::int32_t x, std::int32_t y) {
    const gdi::device::Pixels32 s = gdi::device::screen();
    return s.pixels[y * s.width + x];
  }

  wm::Hwnd canvas_;
};

TEST_F(FrameCycleTest, TheFirstPaintStartsTheOpeningAndShowsItsFirstStep) {
  screenSnapshot = effects_test::makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
  repaint();
  EXPECT_EQ(sceneNumber, 0);
  const std::uint32_t level230 = 200 * 230 / 256;
  EXPECT_EQ(screenAt(0, 0), level230 << 16 | level230 << 8 | level230);
  EXPECT_EQ(screenAt(239, 319), level230 << 16 | level230 << 8 | level230);
  // Only the fader's working bitmap and the snapshot outlive the frame.
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 0u);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 2u);
}

TEST_F(FrameCycleTest, AWaitKeepsThePreviousFrameUntilItRunsOutOnABlackFrame) {
  screenSnapshot = effects_test::makePicture(240, 320, [](std::int32_t, std::int32_t) { return kGrey; });
  repaint(); // the opening's first step is on the canvas
  const std::uint32_t shown = screenAt(100, 100);
  ASSERT_NE(shown, 0u);

  sceneNumber = 8; // a wait of 20 frames
  const std::uint64_t draws = gdi::device::screenDrawCount();
  for (std::int32_t i = 0; i < 20; ++i) {
    repaint();
    ASSERT_EQ(sceneNumber, 8);
  }
  EXPECT_EQ(gdi::device::screenDrawCount(), draws) << "nothing reached the canvas";
  EXPECT_EQ(screenAt(100, 100), shown);
  // Painting was ended: the canvas is valid again and no frame runs unasked.
  wm::updateWindow(canvas_);
  EXPECT_EQ(waitCount, 20);

  repaint();
  EXPECT_EQ(sceneNumber, 9);
  EXPECT_EQ(screenAt(100, 100), 0u);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::dc), 0u);
}

} // namespace
