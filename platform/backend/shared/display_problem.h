#pragma once
// Why a display named for the run cannot be used, in words for the person who
// named it: nothing listens there, or it refuses us. What the X server says is
// the X room's (x11/x11_display_problem.h); this is what needs no library.

#include "platform/backend/shared/displays.h"

#include <string>

namespace backend {

// Whether a socket lies at `path`.
bool isSocket(const std::string& path);

// Why no Wayland compositor can be reached at `displays.wayland`; empty when
// its socket is there (what goes wrong after that only the compositor can tell).
std::string waylandDisplayProblem(const Displays& displays);

} // namespace backend
