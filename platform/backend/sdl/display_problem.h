#pragma once
// Why a display named in the environment cannot be used, in words for the
// person who named it: nothing listens there, or it refuses us.

#include <string>

namespace backend::sdl {

// Why the X display $DISPLAY cannot be opened; empty when it can.
std::string x11DisplayProblem();

// Why no Wayland compositor can be reached at $WAYLAND_DISPLAY; empty when
// its socket is there (what goes wrong after that only SDL can tell).
std::string waylandDisplayProblem();

} // namespace backend::sdl
