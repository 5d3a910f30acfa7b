#pragma once
// The thread's queue: posted messages, the quit request, input messages.
// Paint and timer messages are never queued; the loop makes them when nothing
// queued is left.

#include "platform/wm/wm.h"

#include <optional>

namespace wm::detail {

void pushPosted(const Msg& msg);
void pushInput(const Msg& msg);
std::optional<Msg> takePosted();
std::optional<Msg> takeInput();
// The quit code once postQuitMessage has run, until the loop has taken it.
std::optional<int> takeQuit();
void resetQueue();

} // namespace wm::detail
