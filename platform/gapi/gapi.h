#pragma once
// The display library: takes the display for a full-screen window.

#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr std::uint32_t GX_FULLSCREEN = 1;

// Gives the display to the window; returns 1, or 0 when there is no such window.
std::int32_t GXOpenDisplay(wm::Hwnd window, std::uint32_t flags);
