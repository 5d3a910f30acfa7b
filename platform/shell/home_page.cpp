#include "platform/shell/home_page.h"

#include "platform/shell/clock_text.h"
#include "platform/shell/device.h"
#include "platform/shell/shell_paint.h"

#include "platform/gdi/device.h"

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

// A small waving flag on a pole, in four colours of our own.
void drawStartFlag(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  paint::fill(dc, {x, y + 1, x + 2, y + 17}, gdi::rgb(214, 222, 236)); // the pole
  const gdi::Colour tiles[2][2] = {{gdi::rgb(236, 96, 48), gdi::rgb(104, 186, 72)},
                                   {gdi::rgb(52, 148, 226), gdi::rgb(246, 196, 52)}};
  constexpr std::int32_t kWidth = 14, kTile = 5;
  for (std::int32_t column = 0; column < kWidth; ++column) {
    // Each column rides a little higher or lower: the flag waves.
    const auto wave = static_cast<std::int32_t>(std::lround(1.2 * std::sin(column * 0.5)));
    const std::int32_t cx = x + 3 + column;
    const std::int32_t side = column < kWidth / 2 ? 0 : 1;
    const std::int32_t top = y + 2 + wave;
    paint::fill(dc, {cx, top, cx + 1, top + kTile}, tiles[0][side]);
    paint::fill(dc, {cx, top + kTile + 1, cx + 1, top + 2 * kTile + 1}, tiles[1][side]);
  }
}

void drawTopBar(gdi::Dc dc, std::int32_t width, const std::tm& now) {
  paint::fill(dc, {0, 0, width, kBar}, kNavy);
  paint::fill(dc, {0, kBar - 1, width, kBar}, gdi::rgb(60, 96, 168));
  drawStartFlag(dc, 5, 4);
  TextStyle label{12, kWhite, true, false, false};
  paint::text(dc, u"Start", {26, 6, width / 2, kBar}, label);

  const std::u16string time = timeText(now);
  TextStyle clock{12, kWhite, false, false, false};
  const std::int32_t timeLeft = width - 6 - paint::textWidth(time.c_str(), clock);
  paint::text(dc, time.c_str(), {timeLeft, 6, width, kBar}, clock);
  // A battery just left of the time.
  const std::int32_t bx = timeLeft - 20;
  paint::frame(dc, {bx, 9, bx + 14, 17}, gdi::rgb(214, 222, 236));
  paint::fill(dc, {bx + 14, 11, bx + 16, 15}, gdi::rgb(214, 222, 236));
  paint::fill(dc, {bx + 2, 11, bx + 10, 15}, gdi::rgb(120, 214, 120));
}

void drawCalendarIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  paint::fill(dc, {x, y + 2, x + 18, y + 18}, kWhite);
  paint::fill(dc, {x, y + 2, x + 18, y + 7}, gdi::rgb(214, 64, 56));
  paint::frame(dc, {x, y + 2, x + 18, y + 18}, gdi::rgb(150, 58, 52));
  paint::fill(dc, {x + 4, y, x + 6, y + 4}, gdi::rgb(90, 90, 100));
  paint::fill(dc, {x + 12, y, x + 14, y + 4}, gdi::rgb(90, 90, 100));
  for (std::int32_t row = 0; row < 2; ++row)
    for (std::int32_t column = 0; column < 3; ++column) {
      const std::int32_t cx = x + 3 + column * 5, cy = y + 9 + row * 4;
      paint::fill(dc, {cx, cy, cx + 3, cy + 2}, gdi::rgb(150, 160, 178));
    }
}

void drawEnvelopeIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  const gdi::Colour edge = gdi::rgb(176, 132, 36);
  paint::fill(dc, {x, y + 3, x + 18, y + 16}, gdi::rgb(255, 236, 158));
  paint::frame(dc, {x, y + 3, x + 18, y + 16}, edge);
  paint::line(dc, {x + 1, y + 4}, {x + 8, y + 10}, edge);
  paint::line(dc, {x + 16, y + 4}, {x + 9, y + 10}, edge);
}

void drawTaskIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  paint::fill(dc, {x + 1, y + 1, x + 17, y + 17}, gdi::rgb(64, 164, 86));
  paint::frame(dc, {x + 1, y + 1, x + 17, y + 17}, gdi::rgb(36, 112, 54));
  for (std::int32_t thick = 0; thick < 2; ++thick) {
    paint::line(dc, {x + 4, y + 9 + thick}, {x + 7, y + 12 + thick}, kWhite);
    paint::line(dc, {x + 7, y + 12 + thick}, {x + 13, y + 5 + thick}, kWhite);
  }
}

void drawOwnerIcon(gdi::Dc dc, std::int32_t x, std::int32_t y) {
  const gdi::Colour blue = gdi::rgb(64, 120, 200);
  paint::fill(dc, {x + 6, y + 2, x + 12, y + 8}, blue);
  paint::fill(dc, {x + 7, y + 1, x + 11, y + 9}, blue);
  paint::fill(dc, {x + 3, y + 11, x + 15, y + 17}, blue);
  paint::fill(dc, {x + 5, y + 10, x + 13, y + 11}, blue);
}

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
    const auto mix = [y](int from, int to) { return static_cast<std::uint8_t>(from + (to - from) * y / kBand); };
    paint::fill(dc, {0, kBar + y, width, kBar + y + 1}, gdi::rgb(mix(214, 246), mix(228, 249), mix(248, 254)));
  }
  const std::u16string date = dateText(now);
  paint::text(dc, date.c_str(), {8, kBar + 8, width - 4, kBar + kBand}, {12, kNavy, true, false, false});
  paint::fill(dc, {0, kBar + kBand, width, kBar + kBand + 1}, gdi::rgb(176, 194, 222));

  std::int32_t top = kBar + kBand + 4;
  drawRow(dc, width, top, drawOwnerIcon, u"Owner: Pocket Vorlex");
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

void drawHomePage(gdi::Dc dc, std::int32_t width, std::int32_t height, const std::tm& now) {
  drawTopBar(dc, width, now);
  drawTodayPage(dc, width, height, now);
}

void device::drawHomePageAt(const std::tm& now) {
  const gdi::device::Pixels32 screen = gdi::device::screen();
  if (screen.pixels == nullptr) return;
  const gdi::Dc dc = gdi::getScreenDc();
  shell::drawHomePage(dc, screen.width, screen.height, now);
  gdi::releaseDc(dc);
}

void device::drawHomePage() {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  drawHomePageAt(now);
}

} // namespace shell
