#pragma once
// A device that cannot be started (a thread that cannot be made, memory that
// cannot be had) ends the program with one line naming what failed, and
// kExitStartFailure, through the normal end of main: every file of the run is
// removed on the way.

#include <exception>

namespace startup {

inline constexpr int kExitStartFailure = 16;

// Writes "<program>: <what failed>" to standard error; returns kExitStartFailure.
int reportStartFailure(const char* program, const std::exception& failure);

} // namespace startup
