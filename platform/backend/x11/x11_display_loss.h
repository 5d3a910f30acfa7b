#pragma once
// A run whose X server goes away (killed, or the connection cut) cannot go
// on: it ends at once with one line that names the program and the display,
// and exit code kExitDisplayLost, in place of Xlib's own report and its 1
// (which the saver's callers read as "another instance runs").

struct _XDisplay;

namespace backend {

// The exit code of a run whose X display went away under it.
inline constexpr int kExitDisplayLost = 17;

} // namespace backend

namespace backend::x11 {

// From now on, losing the X display (`display`, the connection the run
// draws through) ends the process that way.
void endRunOnDisplayLoss(_XDisplay* display);

} // namespace backend::x11
