#pragma once
// Turns the host's events into input messages for the right window.

#include "platform/backend/backend.h"

namespace wm::detail {

void routeEvent(const backend::Event& event);

} // namespace wm::detail
