#pragma once
// What drawing into a window someone else made needs from X itself: the root
// window, the window's size changes and exposures, and its going away.

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace backend::sdl::x11 {

// The root window of the default screen of $DISPLAY; none when the display
// cannot be opened.
std::optional<std::uint64_t> defaultRootWindow();

// True when `xid` names a window on $DISPLAY.
bool windowExists(std::uint64_t xid);

// From now on X errors about window `xid` are harmless: a window someone else
// made may go at any moment.
void tolerateErrorsAbout(std::uint64_t xid);

// Asks X for the embedded window's exposures, size changes and destruction
// (SDL selects no events on a window it did not make). False when `window`
// is not an X window.
bool followForeignWindow(SDL_Window* window, std::uint64_t xid);

// Stops tolerating errors about a followed window.
void forgetForeignWindow();

// True when a window-manager event is the destruction of window `xid`.
bool isDestruction(const SDL_SysWMmsg& message, std::uint64_t xid);

} // namespace backend::sdl::x11
