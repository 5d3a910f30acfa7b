#pragma once
// What drawing into a window someone else made needs from X itself: the root
// window, the window's size changes and exposures, and its going away.

#include "platform/backend/shared/host_geometry.h"

struct _XDisplay;
union _XEvent;

#include <cstdint>
#include <optional>
#include <string>

namespace backend::x11 {

// The root window of the default screen of the X display `name`; none when
// the display cannot be opened.
std::optional<std::uint64_t> defaultRootWindow(const std::string& name);

// Why window `xid` on the X display `name` cannot be drawn into (it does not
// exist, or it takes input only); empty when it can.
std::string unusableWindow(const std::string& name, std::uint64_t xid);

// From now on the errors that window `xid` going away causes are harmless: a
// window someone else made may go at any moment, and with it the requests
// about it, its subwindows and what was made for it fail. Other errors are
// still reported.
void tolerateErrorsAbout(std::uint64_t xid);

// The pictures the server draws into a window are gone with it: on
// `display`, the errors about them are of the window's going too.
void tolerateGonePictures(_XDisplay* display);

// Asks X for the embedded window's exposures, size changes and destruction
// through `display` (SDL selects no events on a window it did not make).
void followForeignWindow(_XDisplay* display, std::uint64_t xid);

// Waits until the server has answered every request sent through `display`,
// so the errors they cause meet the tolerant handler, not the one the
// video's end puts back.
void settle(_XDisplay* display);

// Stops tolerating errors about a followed window.
void forgetForeignWindow();

// The size of window `xid` when an X event says it was configured (its size
// may have changed); none for any other event.
std::optional<Size> newSize(const _XEvent& event, std::uint64_t xid);

// True when an X event is the destruction of window `xid`.
bool isDestruction(const _XEvent& event, std::uint64_t xid);

} // namespace backend::x11
