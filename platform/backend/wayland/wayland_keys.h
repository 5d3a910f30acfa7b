#pragma once
// Host keys on Wayland: the compositor sends Linux input key codes, which
// become the device's virtual-key codes here (the same codes the SDL backend
// makes), by their place on the keyboard.

#include <cstdint>

namespace backend::wayland {

// The virtual-key code of a Linux input key code; 0xFF for a key the device
// has no code for.
std::uint32_t virtualKey(std::uint32_t linuxKey);

} // namespace backend::wayland
