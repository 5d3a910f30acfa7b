#pragma once
// X key symbols as the device's virtual-key codes and characters.

#include <cstdint>

namespace backend::x11 {

// The virtual-key code of the key whose unshifted symbol is `keysym`: 'A'-'Z'
// for letters, '0'-'9' for digits, 0x0D Enter, 0x1B Escape, 0x25-0x28 the
// arrows, 0x70 on the function keys, ... A key the device has no code for
// gives 0xFF; NoSymbol gives 0.
std::uint32_t virtualKey(unsigned long keysym);

// The character a key makes, from the symbol it gives with the modifiers
// held (`keysym`): Latin-1 symbols are their own code points, Unicode
// symbols carry theirs; 0 for a key that makes none.
std::uint32_t characterOf(unsigned long keysym);

} // namespace backend::x11
