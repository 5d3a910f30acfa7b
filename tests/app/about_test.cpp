// About mode: the main window with its menu bar, and the about page.

#include "app/about_window.h"
#include "app/about_mode.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "tests/app/device_fixture.h"

#include <vector>

namespace {

using apptest::DeviceTest;

// The about window's pixels as the screen shows them, 0x00RRGGBB.
struct Page {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    // Rows are stored one after another from the top; x and y are not checked against the size.
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
  std::size_t nonWhiteIn(const gdi::Rect& box) const {
    std::size_t count = 0;
    // Right and bottom are exclusive, so boxes that share an edge count no pixel twice.
    for (std::int32_t y = box.top; y < box.bottom; ++y) {
      for (std::int32_t x = box.left; x < box.right; ++x) count += at(x, y) != 0xFFFFFF;
    }
    return count;
  }
};

Page capture(wm::Hwnd window) {
  gdi::Rect rect;
  wm::getWindowRect(window, &rect);
  const auto screen = gdi::device::screen();
  Page page{rect.width(), rect.height(), {}};
  for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
    for (std::int32_t x = rect.left; x < rect.right; ++x) {
      // Read from the screen and not from the window, so anything covering the window would show
      // up here too. The window must lie wholly on the screen, as nothing clips the coordinates.
      // The mask drops the top byte so colours compare directly.
      page.pixels.push_back(screen.pixels[static_cast<std::size_t>(y) * screen.width + x] & 0xFFFFFF);
    }
  }
  return page;
}

class AboutMode : public DeviceTest {
protected:
  void SetUp() override {
    // The base SetUp resets the global state, so the instance and the mode are set after it.
    DeviceTest::SetUp();
    appInstance = base::kModuleInstance;
    runMode = kRunModeAbout;
    // A failed assertion here keeps the test body from running, so the tests can use aboutWnd
    // without checking it.
    ASSERT_TRUE(startAboutMode());
    ASSERT_TRUE(aboutWnd);
  }
};

TEST_F(AboutMode, theMainWindowHasTheMenuBarAndHoldsTheAboutWindow) {
  EXPECT_TRUE(menuBar);
  EXPECT_EQ(screenState, kScreenStateAboutOpen);
  EXPECT_EQ(wm::getParent(aboutWnd), mainWnd);
  EXPECT_EQ(wm::getWindowId(aboutWnd), kAboutIdentifier);
  gdi::Rect client;
  ASSERT_TRUE(wm::getClientRect(aboutWnd, &client));
  EXPECT_EQ(client, (gdi::Rect{0, 0, 240, 268}));
  EXPECT_FALSE(shell::device::inputPanelRaised());
}

TEST_F(AboutMode, thePageIsWhiteWithTheRuleAndEachTextInsideItsBox) {
  // False means the 100 ms guard timer ended the loop and no quit came.
  EXPECT_FALSE(runUntilQuit(mainWnd, 100)); // the page is painted
  const Page page = capture(aboutWnd);
  ASSERT_EQ(page.width, 240);
  ASSERT_EQ(page.height, 268);

  for (std::int32_t x = 0; x < 240; ++x) EXPECT_EQ(page.at(x, kAboutRuleY), 0x000000u) << "x " << x;

  // The title runs on one line from (5, 5), above the rule.
  const gdi::Rect titleLine{5, 5, 240, kAboutRuleY};
  const gdi::Rect boxes[] = {titleLine, kAboutTributeBox, kAboutDisclaimerBox, kAboutMakerBox};
  // The sum matches the page's ink only if the boxes are disjoint and leave out the rule, whose
  // 240 pixels the last check adds.
  std::size_t inBoxes = 0;
  for (const gdi::Rect& box : boxes) {
    const std::size_t ink = page.nonWhiteIn(box);
    EXPECT_GT(ink, 20u) << "box at y " << box.top;
    inBoxes += ink;
  }
  // Everything else is white: nothing of the screen shows through.
  EXPECT_EQ(page.nonWhiteIn({0, 0, 240, 268}), inBoxes + 240);
}

TEST_F(AboutMode, theMakersNoticeIsOneLine) {
  EXPECT_FALSE(runUntilQuit(mainWnd, 100));
  const Page page = capture(aboutWnd);
  std::int32_t first = -1, last = -1;
  for (std::int32_t y = kAboutMakerBox.top; y < kAboutMakerBox.bottom; ++y) {
    // A box one row high tests a single line of pixels; a blank row between inked ones does not
    // end the search.
    if (page.nonWhiteIn({kAboutMakerBox.left, y, kAboutMakerBox.right, y + 1}) == 0) continue;
    if (first < 0) first = y;
    last = y;
  }
  // Without this, a notice with no ink would leave both values at -1 and pass the height check.
  ASSERT_GE(first, 0);
  // A line of 12-pixel text with its accents and descenders; a second line would
  // reach past a whole line pitch.
  EXPECT_LT(last - first, 15) << "ink from y " << first << " to " << last;
}

TEST_F(AboutMode, aTapLowersTheInputPanelTakesTheFocusAndDoesNotEndTheRun) {
  EXPECT_FALSE(runUntilQuit(mainWnd, 100));
  // The panel has to be up first, or finding it lowered after the tap would prove nothing.
  wm::sendMessage(aboutWnd, wm::WM_COMMAND, 1092, 0);
  ASSERT_TRUE(shell::device::inputPanelRaised());

  gdi::Rect rect;
  wm::getWindowRect(aboutWnd, &rect);
  // The tap is given in screen coordinates, hence the window's corner plus an offset inside the
  // page.
  backend().inject(apptest::tapAt(rect.left + 120, rect.top + 170));
  EXPECT_FALSE(runUntilQuit(mainWnd, 200));
  EXPECT_FALSE(shell::device::inputPanelRaised());
  EXPECT_EQ(wm::getFocus(), aboutWnd);
}

TEST_F(AboutMode, openingTheAboutWindowAgainOnlyBringsItForward) {
  const wm::Hwnd about = aboutWnd;
  const std::size_t windows = wm::device::liveWindows();
  // Hidden first, so the visibility check at the end depends on openAboutWindow showing it again.
  wm::showWindow(aboutWnd, wm::SW_HIDE);
  EXPECT_EQ(openAboutWindow(mainWnd), 0);
  EXPECT_EQ(aboutWnd, about);
  EXPECT_EQ(wm::device::liveWindows(), windows);
  EXPECT_TRUE(wm::isWindowVisible(aboutWnd));
}

TEST_F(AboutMode, destroyingTheAboutWindowEndsTheRunAndLowersThePanelAgain) {
  wm::sendMessage(aboutWnd, wm::WM_COMMAND, 1090, 0);
  ASSERT_TRUE(shell::device::inputPanelRaised());
  EXPECT_TRUE(wm::destroyWindow(aboutWnd));
  // Checked before the loop runs, so the panel must come down during the destruction itself and
  // not through a later message.
  EXPECT_FALSE(shell::device::inputPanelRaised());
  EXPECT_TRUE(runUntilQuit(mainWnd, 200));
}

TEST_F(AboutMode, endingTheRunLowersTheInputPanel) {
  wm::sendMessage(aboutWnd, wm::WM_COMMAND, 1095, 0);
  ASSERT_TRUE(shell::device::inputPanelRaised());
  EXPECT_EQ(wm::sendMessage(mainWnd, wm::WM_COMMAND, 1, 0), 0);
  EXPECT_FALSE(shell::device::inputPanelRaised());
  EXPECT_TRUE(runUntilQuit(mainWnd, 200));
}

TEST_F(AboutMode, closingTheMainWindowEndsTheRunWithZero) {
  backend().inject(apptest::closeRequest());
  // The exit code sits in the quit message's wParam, which runUntilQuit does not hand out, so this
  // test pumps the messages itself.
  wm::Msg msg;
  while (wm::getMessage(&msg, wm::Hwnd{}, 0, 0)) wm::dispatchMessage(&msg);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_FALSE(wm::isWindow(mainWnd));
}

TEST(AboutDrawLine, colourCodesZeroAndOneAreBlackAndWhiteOthersThemselves) {
  // A plain TEST has no fixture, so it prepares the screen itself.
  gdi::device::reset();
  gdi::device::initScreen();
  const gdi::Dc dc = gdi::createCompatibleDc(gdi::Dc{});
  const gdi::Bitmap bitmap = gdi::createCompatibleBitmap(dc, 10, 4);
  const gdi::Object previous = gdi::selectObject(dc, bitmap);
  // This grey is none of the colours drawn below, so an untouched pixel can be told from a drawn
  // one.
  const gdi::Brush grey = gdi::createSolidBrush(gdi::rgb(9, 9, 9));
  gdi::fillRect(dc, {0, 0, 10, 4}, grey);
  gdi::deleteObject(grey);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(bitmap, &view));

  EXPECT_EQ(drawLine(dc, 0, 0, 0, 10, 0), 0);
  EXPECT_EQ(drawLine(dc, 1, 0, 1, 10, 1), 0);
  EXPECT_EQ(drawLine(dc, 0x0000FF, 0, 2, 10, 2), 0);
  // Covers x 0 to 4; the checks at 4 and 5 pin down where the line stops.
  EXPECT_EQ(drawLine(dc, 0x123456, 0, 3, 5, 3), 0);
  EXPECT_EQ(view.at(9, 0), 0x000000u);
  EXPECT_EQ(view.at(9, 1), 0xFFFFFFu);
  EXPECT_EQ(view.at(9, 2), 0x0000FFu); // red, laid out 0x00BBGGRR
  EXPECT_EQ(view.at(4, 3), 0x123456u);
  EXPECT_EQ(view.at(5, 3), gdi::rgb(9, 9, 9)); // the end point is not drawn

  // Selecting the old object back frees the bitmap for deletion.
  gdi::selectObject(dc, previous);
  gdi::deleteObject(bitmap);
  gdi::deleteDc(dc);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::pen), 0u); // every pen deleted
  gdi::device::reset();
}

} // namespace
