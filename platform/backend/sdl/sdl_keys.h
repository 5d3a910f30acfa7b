#pragma once
// Host keys as the device's virtual-key codes.

#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace backend::sdl {

// The virtual-key code of a host key: 'A'-'Z' for letters, '0'-'9' for
// digits, 0x0D Enter, 0x1B Escape, 0x25-0x28 the arrows, 0x70 on the function
// keys, ... A key the device has no code for gives 0xFF; SDLK_UNKNOWN gives 0.
std::uint32_t virtualKey(SDL_Keycode key);

// The first code point of UTF-8 text; 0 for empty or ill-formed text.
std::uint32_t firstCodePoint(std::string_view utf8);

} // namespace backend::sdl
