#pragma once
// The device's side of the shell as the start-up and the programs use it: the
// home page drawn before the system starts and the message box the window layer
// shows. What tests look at is in diagnostics.h.

#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace shell::device {

// The top bar along the top of the screen, above where the window layer places
// full-page windows.
inline constexpr std::int32_t kTopBarHeight = wm::device::kTopBarHeight;
inline constexpr gdi::Colour kTopBarColour = gdi::rgb(16, 40, 104);
// The menu bar along the bottom of the screen.
inline constexpr std::int32_t kMenuBarHeight = 26;

// Draws the home page onto the whole screen: a top bar with the start emblem,
// a title and the time, and a "today" page with the date, from the host's
// clock. From then on the top bar shows the title of the active top-level
// window ("Start" when none is), as long as that window leaves the bar free.
void drawHomePage();
// The same for a given time, for pictures that must not change from run to run.
void drawHomePageAt(const std::tm& now);

// The device's message box: on a backend without a modal box (headless) the
// text goes to standard error and the box is answered OK at once; else it is a
// dialog on the device screen with an OK button, modal until tapped or Enter.
int showMessageBox(const char16_t* text, const char16_t* caption, std::uint32_t flags);

} // namespace shell::device
