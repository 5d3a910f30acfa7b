#include "tests/platform/shell/shell_fixture.h"

#include <set>
#include <vector>

namespace {

class HomePage : public shell_test::ShellTest {};

std::tm december18() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 18;
  t.tm_wday = 5;
  t.tm_hour = 14;
  t.tm_min = 30;
  return t;
}

TEST_F(HomePage, HasTheTopBarAboveAWhitePageWithText) {
  shell::device::drawHomePageAt(december18());
  // The top bar's own colour across its width, away from the flag and the clock.
  for (std::int32_t y : {0, 2, 24})
    for (std::int32_t x : {80, 120, 150}) EXPECT_EQ(screenAt(x, y), shell::device::kTopBarColour) << x << "," << y;
  // The page is white, and the date and rows leave ink on it.
  EXPECT_EQ(screenAt(120, 250), gdi::rgb(255, 255, 255));
  std::set<gdi::Colour> colours;
  std::int32_t dark = 0;
  for (std::int32_t y = 26; y < 320; ++y)
    for (std::int32_t x = 0; x < 240; ++x) {
      const gdi::Colour c = screenAt(x, y);
      colours.insert(c);
      dark += gdi::redOf(c) < 100 && gdi::greenOf(c) < 100;
    }
  EXPECT_GT(colours.size(), 20u);
  EXPECT_GT(dark, 500);
}

TEST_F(HomePage, TheTimeChangesOnlyTheTopBar) {
  shell::device::drawHomePageAt(december18());
  const gdi::device::Pixels32 s = gdi::device::screen();
  const std::vector<std::uint32_t> first(s.pixels, s.pixels + s.width * s.height);
  std::tm later = december18();
  later.tm_hour = 15;
  later.tm_min = 47;
  shell::device::drawHomePageAt(later);
  bool barChanged = false;
  for (std::int32_t i = 0; i < s.width * s.height; ++i) {
    if (s.pixels[i] == first[static_cast<std::size_t>(i)]) continue;
    ASSERT_LT(i / s.width, shell::device::kTopBarHeight);
    barChanged = true;
  }
  EXPECT_TRUE(barChanged);
}

std::vector<std::uint32_t> topBar() {
  const gdi::device::Pixels32 s = gdi::device::screen();
  return {s.pixels, s.pixels + s.width * shell::device::kTopBarHeight};
}

wm::LResult plainProc(wm::Hwnd h, std::uint32_t m, wm::WParam w, wm::LParam l) {
  return wm::defWindowProc(h, m, w, l);
}

// Shown at once, and so made the active window.
wm::Hwnd program(const char16_t* title, std::int32_t top) {
  return wm::createWindow(0, u"Program", title, wm::WS_VISIBLE, 0, top, 240, 320 - top, {}, 0,
                          base::kModuleInstance, nullptr);
}

// As the device's shell does, the bar names the program in front: its title
// replaces "Start" while it is active, and "Start" comes back when it goes. A
// program that takes the whole screen, bar and all, is not drawn over.
TEST_F(HomePage, TheTopBarShowsTheActiveProgramsTitle) {
  wm::WndClass wc;
  wc.proc = plainProc;
  wc.className = u"Program";
  ASSERT_NE(wm::registerClass(wc), 0);
  shell::device::drawHomePageAt(december18());
  const std::vector<std::uint32_t> home = topBar();

  const wm::Hwnd vorlex = program(u"Vorlex", shell::device::kTopBarHeight);
  ASSERT_TRUE(vorlex);
  ASSERT_EQ(wm::getForegroundWindow(), vorlex);
  const std::vector<std::uint32_t> named = topBar();
  EXPECT_NE(named, home);
  // Only the title changed: the emblem at the left and the clock at the right stay.
  const std::int32_t width = gdi::device::screen().width;
  for (std::int32_t y = 0; y < shell::device::kTopBarHeight; ++y)
    for (const std::int32_t x : {0, 5, 12, 20, 200, 225, 239})
      EXPECT_EQ(named[static_cast<std::size_t>(y * width + x)], home[static_cast<std::size_t>(y * width + x)])
          << x << "," << y;

  const wm::Hwnd other = program(u"Notes", shell::device::kTopBarHeight);
  EXPECT_NE(topBar(), named);
  ASSERT_TRUE(wm::destroyWindow(other));
  ASSERT_EQ(wm::getForegroundWindow(), vorlex);
  EXPECT_EQ(topBar(), named);

  const wm::Hwnd fullScreen = program(u"Everything", 0);
  ASSERT_EQ(wm::getForegroundWindow(), fullScreen);
  EXPECT_EQ(topBar(), named) << "the bar under a full-screen program is left alone";
  ASSERT_TRUE(wm::destroyWindow(fullScreen));
  ASSERT_TRUE(wm::destroyWindow(vorlex));
  EXPECT_EQ(topBar(), home);
}

TEST_F(HomePage, FromTheHostClockIsNotBlank) {
  shell::device::drawHomePage();
  EXPECT_EQ(screenAt(120, 10), shell::device::kTopBarColour);
  EXPECT_EQ(screenAt(120, 250), gdi::rgb(255, 255, 255));
}

TEST_F(HomePage, FillsALargerScreen) {
  gdi::device::initScreen(480, 640);
  shell::device::drawHomePageAt(december18());
  EXPECT_EQ(screenAt(470, 5), shell::device::kTopBarColour);
  EXPECT_EQ(screenAt(470, 400), gdi::rgb(255, 255, 255));
  EXPECT_NE(screenAt(470, 630), gdi::rgb(0, 0, 0));
}

} // namespace
