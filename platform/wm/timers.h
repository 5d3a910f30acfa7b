#pragma once
// Message timers: synthesized as WM_TIMER when due, never queued, so a timer
// has at most one tick pending however late the loop is.

#include "platform/wm/wm.h"

#include <cstdint>
#include <optional>

namespace wm::detail {

std::optional<std::uint64_t> nextTimerDue();
// The WM_TIMER of the timer due first by `now`, rescheduled one interval after
// `now`; nothing when none is due.
std::optional<Msg> takeDueTimer(std::uint64_t now);
void killWindowTimers(Hwnd h);
void resetTimers();

} // namespace wm::detail
