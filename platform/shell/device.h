#pragma once
// The device's side of the shell: the home page drawn before the system starts,
// the input panel's state, and the message box the window layer shows.

#include "platform/wm/wm.h"

#include <cstdint>
#include <string>

namespace shell::device {

// Draws the home page onto the screen: a top bar with the time and a "today"
// page with the date.
void drawHomePage();

// Whether the input panel is raised (for tests and the screen).
bool inputPanelRaised();

// The device's message box: on the headless backend the text goes to standard
// error and the box is answered OK at once; on a display it is a dialog on the
// device screen with an OK button, modal until tapped or Enter.
int showMessageBox(const char16_t* text, const char16_t* caption, std::uint32_t flags);

} // namespace shell::device
