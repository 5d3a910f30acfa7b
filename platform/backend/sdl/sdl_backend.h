#pragma once
// The SDL backend: the device screen in a host window (or inside an existing X
// window), host mouse buttons and keys as the device's input. This header
// includes no SDL; the library is only seen by the backend's own files.

#include "platform/backend/backend.h"
#include "platform/backend/shared/window_options.h"
#include "platform/backend/x11/x11_display_loss.h"
#include "platform/gdi/wiring.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend {

// The displays the environment names are those among which SDL's video
// driver is chosen.
using SdlOptions = WindowOptions;

// Opens the display and makes the window. Nothing, with the reason reported
// as every factory does (shared/failure.h), when the display cannot be opened
// or the window cannot be made.
// Create, wait on and destroy the backend on one thread (the program's main
// thread); only inject() may be called from others. One at a time.
std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options, std::string* failure = nullptr);

} // namespace backend
