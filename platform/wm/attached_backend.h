#pragma once
// The window layer's side of the attached backend: the device clock, waiting,
// presenting, and events queued before any backend is attached.

#include "platform/backend/backend.h"

#include <cstdint>
#include <optional>

namespace wm::detail {

backend::Backend* attachedBackend();
// Device milliseconds: the backend's clock, or a steady clock without one.
std::uint64_t now();
// An event that is already there (queued by injectInput without a backend, or
// waiting in the backend); never blocks.
std::optional<backend::Event> pollEvent();
// Blocks until an event comes or the deadline passes. False when there is
// nothing that could ever end the wait (no backend and no deadline).
bool waitForEvent(std::optional<std::uint64_t> deadline, std::optional<backend::Event>* event);
// Shows the screen through the backend when it changed since it was last shown.
void presentIfChanged();
void resetAttachedBackend();

} // namespace wm::detail
