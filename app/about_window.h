#pragma once
// The about page of about mode: the product's title over a rule, a tribute
// line, a disclaimer and the maker's notice, drawn on a white 240x268 child
// window of the main window.

#include "app/about_page_close.h"
#include "platform/gdi/gdi.h"
#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr const char16_t* kAboutClassName = u"cWin1b";
inline constexpr std::uint32_t kAboutIdentifier = 12000;

inline constexpr const char16_t* kAboutTitleText = u"Vorlex Quenderel";
inline constexpr const char16_t* kAboutTributeText = u"This is a tribute to the Vorlex Movies.";
inline constexpr const char16_t* kAboutDisclaimerText =
    u"Please note that this non-profit, non-commercial screensaver is not affiliated, sponsored "
    u"or endorsed by Brannock, Quillmere or Tessival";
// One line, naming the year and the maker.
inline constexpr const char16_t* kAboutMakerText = u"\u00A9 2026 the Vorlex team";

// The boxes of the three wrapped texts, and the rule between the title and them.
inline constexpr gdi::Rect kAboutTributeBox{5, 35, 240, 80};
inline constexpr gdi::Rect kAboutDisclaimerBox{5, 95, 240, 160}; // four lines, descenders and all
inline constexpr gdi::Rect kAboutMakerBox{5, 195, 240, 250};
inline constexpr std::int32_t kAboutRuleY = 26;

// Marks the about page as open and makes the about window in `mainWindowHandle`,
// or only shows it and brings it forward when it exists. Returns 0.
std::int32_t openAboutWindow(wm::Hwnd mainWindowHandle);

// WM_PAINT: paints the whole page, off screen first.
std::int32_t paintAboutPage(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// WM_LBUTTONDOWN: lowers the input panel and takes the keyboard focus.
std::int32_t aboutOnTap(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// WM_DESTROY: closes the page and ends the run.
std::int32_t aboutOnDestroy(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// Commands 1090 to 1095: raises the input panel.
std::int32_t aboutOnFieldCommand(wm::Hwnd window, std::uint32_t command, wm::LParam lParam,
                                 std::uint32_t notification);

// A 1-pixel solid line from (x1, y1) to (x2, y2), the end point not drawn.
// Colour code 0 is black, 1 white, anything else the colour itself (0x00BBGGRR).
// Returns 0.
std::int32_t drawLine(gdi::Dc dc, gdi::Colour colourCode, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2);
