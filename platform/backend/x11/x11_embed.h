#pragma once
// What drawing into a window someone else made needs from X itself: the root
// window, the window's size changes and exposures, and its going away.

#include "platform/backend/shared/host_geometry.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace backend::x11 {

// The root window of the default screen of $DISPLAY; none when the display
// cannot be opened.
std::optional<std::uint64_t> defaultRootWindow();

// Why window `xid` on $DISPLAY cannot be drawn into (it does not exist, or it
// takes input only); empty when it can.
std::string unusableWindow(std::uint64_t xid);

// From now on the errors that window `xid` going away causes are harmless: a
// window someone else made may go at any moment, and with it the requests
// about it, its subwindows and what was made for it fail. Other errors are
// still reported.
void tolerateErrorsAbout(std::uint64_t xid);

// Asks X for the embedded window's exposures, size changes and destruction
// (SDL selects no events on a window it did not make). False when `window`
// is not an X window.
bool followForeignWindow(SDL_Window* window, std::uint64_t xid);

// Waits until the server has answered every request sent through `window`'s
// connection, so the errors they cause meet the tolerant handler, not the
// one the video's end puts back.
void settle(SDL_Window* window);

// Stops tolerating errors about a followed window.
void forgetForeignWindow();

// The size of window `xid` when a window-manager event says it was
// configured (its size may have changed); none for any other event.
std::optional<Size> newSize(const SDL_SysWMmsg& message, std::uint64_t xid);

// True when a window-manager event is the destruction of window `xid`.
bool isDestruction(const SDL_SysWMmsg& message, std::uint64_t xid);

} // namespace backend::x11
