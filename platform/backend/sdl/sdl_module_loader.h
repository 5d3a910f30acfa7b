#pragma once
// The SDL backend for a run that names it, from its module beside the
// program (SDL stays out of every other run's memory). Includes no SDL.

#include "platform/backend/backend.h"
#include "platform/backend/shared/window_options.h"

#include <memory>
#include <string>

namespace backend {

// Loads the module once and makes the backend; nothing, with the reason
// reported as every factory does (shared/failure.h), when the module cannot
// be loaded or the backend cannot be made.
std::unique_ptr<Backend> loadSdlBackend(const WindowOptions& options, std::string* failure = nullptr);

} // namespace backend
