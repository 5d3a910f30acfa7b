#pragma once
// What the SDL backend's module offers the program that loads it: one maker,
// by a name of C's, so the loader finds it.

#include "platform/backend/backend.h"
#include "platform/backend/shared/window_options.h"

#include <string>

// The SDL backend made as makeSdlBackend makes it; null (with the reason
// reported) when it cannot be. The caller owns it.
extern "C" backend::Backend* vorlex_make_sdl_backend(const backend::WindowOptions* options, std::string* failure);

namespace backend {
// The name the loader looks the maker up by.
inline constexpr const char* kSdlMakerName = "vorlex_make_sdl_backend";
} // namespace backend
