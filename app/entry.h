#pragma once
// Where the program starts and ends: the single-instance guard, the choice of
// run mode from the command line, and the one message loop.

#include "app/run_state.h"
#include "common/system_facts.h"
#include "platform/base/types.h"

#include <cstdint>

inline constexpr const char16_t* kInstanceIdentifier = u"{5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845}";
inline constexpr std::int32_t kExitOtherInstance = 1;
inline constexpr std::int32_t kExitNoWindow = 16;

// The system's entry function. The command line must be exactly "/s" (the
// show) or "/c" (the about page); anything else makes no window and gives 16.
// A second start while an instance runs brings that one forward and gives 1.
// Otherwise the quit message's code once the run has ended: 0. A null command
// line counts as the empty one. `previous` and `showCommand` are not used.
std::int32_t vorlexEntry(base::Instance instance, base::Instance previous, const char16_t* commandLine,
                         std::int32_t showCommand);
