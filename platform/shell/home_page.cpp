/*
 * Paints the home page straight onto the screen and afterwards keeps only its top bar up to date.
 * The page is drawn once for a given time; that time is then stored and an activation hook
 * registered. Each later hook call repaints the bar with the stored time and the new title,
 * leaving the rest of the screen alone. The layout is worked out in pixels from the bar's height
 * and the screen's size.
 */
#include "platform/shell/home_page.h"

#include "platform/shell/clock_text.h"
#include "platform/shell/wiring.h"
#include "platform/shell/shell_paint.h"

#include "platform/gdi/wiring.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace shell {
namespace {

using paint::TextStyle;

constexpr gdi::Colour kWhite = gdi::rgb(255, 255, 255);
constexpr gdi::Colour kInk = gdi::rgb(38, 42, 52);
constexpr gdi::Colour kNavy = device::kTopBarColour;
constexpr std::int32_t kBar = device::kTopBarHeight;

// The device's start emblem, our own: a sun rising over two bars of sea.
void drawStartEmblem(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  constexpr std::int32_t kRadius = 7;
  const gdi::Colour sun = gdi::rgb(255, 186, 72);
  const gdi::Colour glow = gdi::rgb(255, 226, 150);
  // The upper half of a disc centred on (x + 8, y + 10), row by row.
  for (std::int32_t row = 0; row < kRadius; ++row) {
    // The half pixel measures from the middle of the row to the centre. Row 0 has dy 7 and a half
    // width of sqrt(49 - 42.25), rounded to 3; row 6 has dy 1 and reaches the full 7.
    const std::int32_t dy = kRadius - row;
    const auto half =
        static_cast<std::int32_t>(std::lround(std::sqrt(kRadius * kRadius - (dy - 0.5) * (dy - 0.5))));
    paint::fill(dc, {x + 8 - half, y + 3 + row, x + 8 + half, y + 4 + row}, row < 2 ? glow : sun);
  }
  const gdi::Colour sea = gdi::rgb(120, 182, 240);
  paint::fill(dc, {x, y + 11, x + 16, y + 13}, sea);
  paint::fill(dc, {x + 3, y + 15, x + 13, y + 17}, gdi::rgb(82, 140, 214));
}

// What the top bar shows: the clock it was drawn with, kept so that redrawing
// it for another window shows the same time.
struct TopBarState {
  std::tm now{};
};

TopBarState& topBarState() {
  static TopBarState s;
  return s;
}

// The bar, with the active program's title beside the emblem (the home page's
// own, "Start", when no program is active).
void drawTopBar(gdi::Dc dc, std::int32_t width, const std::tm& now, const std::u16string& title) {
  paint::fill(dc, {0, 0, width, kBar}, kNavy);
  paint::fill(dc, {0, kBar - 1, width, kBar}, gdi::rgb(60, 96, 168));
  drawStartEmblem(dc, 5, 4);

  const std::u16string time = timeText(now);
  TextStyle clock{12, kWhite, false, false, false};
  // The bar is laid out from the right: the time ends 6 pixels from the edge, the battery starts
  // 20 left of the time, and the title's box stops 4 before the battery. With a width of 240 and a
  // time 30 wide, these fall at 204, 184 and 180.
  const std::int32_t timeLeft = width - 6 - paint::textWidth(time.c_str(), clock);
  paint::text(dc, time.c_str(), {timeLeft, 6, width, kBar}, clock);
  // A battery just left of the time.
  const std::int32_t bx = timeLeft - 20;
  paint::frame(dc, {bx, 9, bx + 14, 17}, gdi::rgb(214, 222, 236));
  paint::fill(dc, {bx + 14, 11, bx + 16, 15}, gdi::rgb(214, 222, 236));
  paint::fill(dc, {bx + 2, 11, bx + 10, 15}, gdi::rgb(120, 214, 120));

  TextStyle label{12, kWhite, true, false, false};
  paint::text(dc, title.empty() ? u"Start" : title.c_str(), {26, 6, bx - 4, kBar}, label);
}

// Redraws the bar on the screen for the window now in front, unless that
// window covers the bar itself (a full-screen program owns the whole screen).
void followActiveWindow(wm::Hwnd window, const std::u16string& title) {
  gdi::Rect rect{};
  // With no window in front, or when its rectangle cannot be read, the bar is still redrawn. A
  // window whose top is exactly kBar lies below the bar and does not block it.
  if (window && wm::getWindowRect(window, &rect) && rect.top < kBar) return;
  const gdi::device::Pixels32 screen = gdi::device::screen();
  if (screen.pixels == nullptr) return;
  const gdi::Dc dc = gdi::getScreenDc();
  drawTopBar(dc, screen.width, topBarState().now, title);
  gdi::releaseDc(dc);
}

// Like the other row icons it stays within an 18 by 18 box at (x, y), the size drawRow leaves room
// for. The frame is drawn over the sheet and its red head, and the two rings over the frame.
void drawCalendarIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  paint::fill(dc, {x, y + 2, x + 18, y + 18}, kWhite);
  paint::fill(dc, {x, y + 2, x + 18, y + 7}, gdi::rgb(214, 64, 56));
  paint::frame(dc, {x, y + 2, x + 18, y + 18}, gdi::rgb(150, 58, 52));
  paint::fill(dc, {x + 4, y, x + 6, y + 4}, gdi::rgb(90, 90, 100));
  paint::fill(dc, {x + 12, y, x + 14, y + 4}, gdi::rgb(90, 90, 100));
  for (std::int32_t row = 0; row < 2; ++row)
    for (std::int32_t column = 0; column < 3; ++column) {
      // The marks start 3, 8 and 13 pixels in and are 3 wide, so the last ends at x + 16, just
      // inside the frame's right edge at x + 17.
      const std::int32_t cx = x + 3 + column * 5, cy = y + 9 + row * 4;
      paint::fill(dc, {cx, cy, cx + 3, cy + 2}, gdi::rgb(150, 160, 178));
    }
}

void drawEnvelopeIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  const gdi::Colour edge = gdi::rgb(176, 132, 36);
  paint::fill(dc, {x, y + 3, x + 18, y + 16}, gdi::rgb(255, 236, 158));
  paint::frame(dc, {x, y + 3, x + 18, y + 16}, edge);
  // The two flap lines mirror each other and end side by side at x + 8 and x + 9, the middle of
  // the 18-pixel width.
  paint::line(dc, {x + 1, y + 4}, {x + 8, y + 10}, edge);
  paint::line(dc, {x + 16, y + 4}, {x + 9, y + 10}, edge);
}

void drawTaskIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  paint::fill(dc, {x + 1, y + 1, x + 17, y + 17}, gdi::rgb(64, 164, 86));
  paint::frame(dc, {x + 1, y + 1, x + 17, y + 17}, gdi::rgb(36, 112, 54));
  // The tick is drawn twice, the second time one pixel lower, to make its stroke two pixels thick.
  for (std::int32_t thick = 0; thick < 2; ++thick) {
    paint::line(dc, {x + 4, y + 9 + thick}, {x + 7, y + 12 + thick}, kWhite);
    paint::line(dc, {x + 7, y + 12 + thick}, {x + 13, y + 5 + thick}, kWhite);
  }
}

void drawOwnerIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  const gdi::Colour blue = gdi::rgb(64, 120, 200);
  // Two overlapping rectangles give the head cut corners; the narrower strip on top of the
  // shoulders does the same for them.
  paint::fill(dc, {x + 6, y + 2, x + 12, y + 8}, blue);
  paint::fill(dc, {x + 7, y + 1, x + 11, y + 9}, blue);
  paint::fill(dc, {x + 3, y + 11, x + 15, y + 17}, blue);
  paint::fill(dc, {x + 5, y + 10, x + 13, y + 11}, blue);
}

// Draws one row 34 pixels high, its separator on the last pixel line. The icon is passed as a
// function and drawn 8 pixels down, so its 18 pixels leave 8 free below.
void drawRow(gdi::Dc dc, std::int32_t width, std::int32_t top, void (*icon)(gdi::Dc, std::int32_t, std::int32_t),
             const char16_t* label) {
  constexpr std::int32_t kRow = 34;
  icon(dc, 10, top + 8);
  paint::text(dc, label, {36, top + 10, width - 6, top + kRow}, {12, kInk, false, false, false});
  paint::fill(dc, {8, top + kRow - 1, width - 8, top + kRow}, gdi::rgb(226, 230, 238));
}

void drawTodayPage(gdi::Dc dc, std::int32_t width, std::int32_t height, const std::tm& now) {
  paint::fill(dc, {0, kBar, width, height}, kWhite);
  // The date on a pale band that fades into the page.
  constexpr std::int32_t kBand = 30;
  for (std::int32_t y = 0; y < kBand; ++y) {
    // Multiplies before dividing, as y / kBand alone would be 0 in integers. Red runs from 214 at
    // y = 0 through 230 at y = 15 to 244 at y = 29, just short of its end value.
    const auto mix = [y](int from, int to) { return static_cast<std::uint8_t>(from + (to - from) * y / kBand); };
    paint::fill(dc, {0, kBar + y, width, kBar + y + 1}, gdi::rgb(mix(214, 246), mix(228, 249), mix(248, 254)));
  }
  const std::u16string date = dateText(now);
  paint::text(dc, date.c_str(), {8, kBar + 8, width - 4, kBar + kBand}, {12, kNavy, true, false, false});
  paint::fill(dc, {0, kBar + kBand, width, kBar + kBand + 1}, gdi::rgb(176, 194, 222));

  std::int32_t top = kBar + kBand + 4;
  drawRow(dc, width, top, drawOwnerIcon, u"Owner: Pocket Vorlex");
  // The step must equal kRow in drawRow, or rows overlap or leave gaps. The increment takes effect
  // before the call, so the rows start at kBar + 34, 68, 102 and 136.
  drawRow(dc, width, top += 34, drawCalendarIcon, u"No upcoming appointments");
  drawRow(dc, width, top += 34, drawEnvelopeIcon, u"No unread messages");
  drawRow(dc, width, top += 34, drawTaskIcon, u"No active tasks");

  // The soft keys along the bottom.
  const std::int32_t keys = height - kBar;
  paint::fill(dc, {0, keys, width, height}, gdi::rgb(222, 227, 236));
  paint::fill(dc, {0, keys, width, keys + 1}, gdi::rgb(160, 170, 190));
  paint::fill(dc, {width / 2, keys + 5, width / 2 + 1, height - 5}, gdi::rgb(170, 178, 196));
  const TextStyle key{12, kInk, true, true, false};
  paint::text(dc, u"Calendar", {0, keys + 6, width / 2, height}, key);
  paint::text(dc, u"Contacts", {width / 2, keys + 6, width, height}, key);
}

} // namespace

// Draws into whatever context and size it is given and leaves the stored time and the hook alone;
// the device functions below add those.
void drawHomePage(gdi::Dc dc, std::int32_t width, std::int32_t height, const std::tm& now) {
  drawTopBar(dc, width, now, u"");
  drawTodayPage(dc, width, height, now);
}

void device::drawHomePageAt(const std::tm& now) {
  const gdi::device::Pixels32 screen = gdi::device::screen();
  // Without a screen nothing is drawn, no time is stored and no hook is set.
  if (screen.pixels == nullptr) return;
  const gdi::Dc dc = gdi::getScreenDc();
  shell::drawHomePage(dc, screen.width, screen.height, now);
  gdi::releaseDc(dc);
  // Stored before the hook is registered, so the first activation does not find the zeroed time,
  // which would show as 00:00.
  topBarState().now = now;
  wm::device::setActivationHook(followActiveWindow);
}

void device::drawHomePage() {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  // localtime_r fills the caller's own tm, where localtime would return a buffer shared by the
  // whole process.
  localtime_r(&t, &now);
  drawHomePageAt(now);
}

} // namespace shell
