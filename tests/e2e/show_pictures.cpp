/*
 * Tells from the pixels whether a screenshot holds the picture a test waits for. Each check
 * returns an empty string when it does, else a text with the first thing found wrong and usually
 * the colours or counts behind it. Pixels are read through the view, one per device pixel, so the
 * limits hold at any host scale; whether the blocks are even is left to the view's scaling check.
 */
#include "tests/e2e/show_pictures.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace e2e {
namespace {

// The home page of the device, as it is before the show darkens it.
constexpr Rgb kTopBarNavy{16, 40, 104};
constexpr int kPageWhite = 255;
// Device points on plain parts of the home page: of the top bar (clear of its
// texts and icons) and of the empty page below the day's list.
constexpr std::array<std::array<int, 2>, 3> kTopBarPoints{{{100, 3}, {120, 12}, {140, 20}}};
constexpr std::array<std::array<int, 2>, 3> kPagePoints{{{40, 230}, {120, 250}, {200, 270}}};

// The about page on the device screen: under the top bar, above the menu bar.
constexpr int kAboutTop = 26;
constexpr int kAboutHeight = 268;
constexpr int kRuleRow = 26; // in the about window
struct Box {
  int left, top, right, bottom;
  const char* name;
};
// Title from (5, 5) with no box of its own: up to the rule.
constexpr std::array<Box, 4> kTextBoxes{{{5, 5, 240, 26, "the title"},
                                         {5, 35, 240, 80, "the tribute line"},
                                         {5, 95, 240, 160, "the disclaimer"},
                                         {5, 195, 240, 250, "the maker's notice"}}};

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Black within a small tolerance: (8, 8, 8) still counts as black, (0, 0, 9) as lit.
bool isBlack(Rgb c) { return c.brightest() <= 8; }

} // namespace

std::string darkenedHomePageFault(const DeviceView& view) {
  // The first point is the reference for the others. As the channels of a point may differ by 2 at
  // most, comparing red alone holds green and blue close too.
  const Rgb page = view.at(kPagePoints[0][0], kPagePoints[0][1]);
  for (const auto& [x, y] : kPagePoints) {
    const Rgb here = view.at(x, y);
    if (here.brightest() - here.darkest() > 2 || std::abs(here.r - page.r) > 2)
      return "the page is not an even grey: " + describe(here) + " at " + at(x, y);
  }
  if (page.r <= 0 || page.r >= kPageWhite) return "the page is not darkened part of the way: " + describe(page);
  for (const auto& [x, y] : kTopBarPoints) {
    const Rgb bar = view.at(x, y);
    // The expected bar follows the grey the page has now, so any stage of the darkening will do: a
    // page at 128 expects (8, 20, 52). The tolerance of 3 leaves room for rounding.
    const Rgb expected{kTopBarNavy.r * page.r / kPageWhite, kTopBarNavy.g * page.r / kPageWhite,
                       kTopBarNavy.b * page.r / kPageWhite};
    if (std::abs(bar.r - expected.r) > 3 || std::abs(bar.g - expected.g) > 3 || std::abs(bar.b - expected.b) > 3)
      return "the top bar at " + at(x, y) + " is " + describe(bar) + ", not the navy darkened like the page " +
             describe(page) + ": " + describe(expected);
  }
  return {};
}

std::string titleFault(const DeviceView& view) {
  int bright = 0;
  // The bounds start inside out, so the first lit pixel sets all four. With nothing lit they stay
  // that way, but then bright is 0 and the first test below returns before they are used.
  int left = kDeviceWidth, right = -1, top = kDeviceHeight, bottom = -1;
  for (int y = 0; y < kDeviceHeight; ++y) {
    for (int x = 0; x < kDeviceWidth; ++x) {
      const Rgb c = view.at(x, y);
      if (c.darkest() >= 200) ++bright;
      if (isBlack(c)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (bright < 30) return "no bright text: " + std::to_string(bright) + " white-ish pixels";
  if (top < 100 || bottom > 170)
    return "lit rows " + std::to_string(top) + " to " + std::to_string(bottom) + " are not only the middle rows";
  // The middle of the lit columns may be 20 off: columns 60 to 199 give 129, which is 9 from 120
  // and passes.
  if (std::abs((left + right) / 2 - kDeviceWidth / 2) > 20)
    return "the text from x " + std::to_string(left) + " to " + std::to_string(right) + " is not centred";
  return {};
}

std::string blackScreenFault(const DeviceView& view) {
  int lit = 0;
  for (int y = 0; y < kDeviceHeight; ++y)
    for (int x = 0; x < kDeviceWidth; ++x) lit += isBlack(view.at(x, y)) ? 0 : 1;
  if (lit < 50) return "the device screen is black (" + std::to_string(lit) + " pixels lit)";
  return {};
}

std::string aboutPageFault(const DeviceView& view) {
  // Rows count from the top of the about page here, so the y in the page's fault texts is 26 less
  // than the device row.
  const auto page = [&](int x, int y) { return view.at(x, kAboutTop + y); };
  for (int x = 0; x < kDeviceWidth; ++x) {
    if (page(x, kRuleRow).brightest() > 40) return "the rule is not black at " + at(x, kRuleRow);
    for (int y : {kRuleRow - 1, kRuleRow + 1})
      if (page(x, y).darkest() < 250) return "not white beside the rule at " + at(x, y);
  }
  std::array<int, kTextBoxes.size()> ink{};
  for (int y = 0; y < kAboutHeight; ++y) {
    // The rule is dark across the full width, also left of the boxes, and was checked above; here
    // it would count as a stray mark.
    if (y == kRuleRow) continue;
    for (int x = 0; x < kDeviceWidth; ++x) {
      const Rgb c = page(x, y);
      if (c.darkest() >= 250) continue;
      bool inBox = false;
      for (std::size_t i = 0; i < kTextBoxes.size(); ++i) {
        const Box& box = kTextBoxes[i];
        if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
        inBox = true;
        // Paler pixels, such as the soft edges of letters, are allowed in a box but do not count
        // as its text.
        if (c.brightest() < 128) ++ink[i];
      }
      if (!inBox) return "the page is " + describe(c) + " outside every text box at " + at(x, y);
    }
  }
  for (std::size_t i = 0; i < kTextBoxes.size(); ++i)
    if (ink[i] < 20) return std::string("no text in the box of ") + kTextBoxes[i].name;

  // The menu bar: one light colour (not the page's white) over most of it.
  std::map<std::uint32_t, int> colours;
  // The page ends at row 294. Leaving out two rows at each end gives rows 296 to 317, an area of
  // 22 * 240 = 5280 pixels, of which one colour must fill at least 2640.
  const int menuTop = kAboutTop + kAboutHeight;
  for (int y = menuTop + 2; y < kDeviceHeight - 2; ++y)
    for (int x = 0; x < kDeviceWidth; ++x) {
      const Rgb c = view.at(x, y);
      ++colours[static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)];
    }
  const auto most = std::max_element(colours.begin(), colours.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  const int area = (kDeviceHeight - 2 - menuTop - 2) * kDeviceWidth;
  const Rgb face{static_cast<int>(most->first >> 16), static_cast<int>(most->first >> 8 & 0xFF),
                 static_cast<int>(most->first & 0xFF)};
  if (most->second * 2 < area || face.darkest() < 160 || face.darkest() >= 250)
    return "no menu bar under the page: its commonest colour is " + describe(face);
  return {};
}

} // namespace e2e
