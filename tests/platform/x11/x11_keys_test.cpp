// X key symbols as the device's keys: the code by the key's unshifted
// symbol, the character by the symbol the modifiers made.

#include "platform/backend/x11/x11_keys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace backend::x11 {
namespace {

// Each symbol is the one its key gives without modifiers, so letters go in as lower case and come
// out as the upper-case code: XK_a is 0x61 and must give 0x41. Return and the keypad's Enter share
// 0x0D. A dead key gives 0xFF, while symbol 0 gives 0.
TEST(X11Keys, SymbolsAreVirtualKeyCodes) {
  struct Case {
    unsigned long keysym;
    std::uint32_t code;
  };
  for (const Case& c : {Case{XK_a, 'A'}, Case{XK_z, 'Z'}, Case{XK_0, '0'}, Case{XK_9, '9'}, Case{XK_F1, 0x70},
                        Case{XK_F24, 0x87}, Case{XK_KP_0, 0x60}, Case{XK_KP_9, 0x69}, Case{XK_Return, 0x0D},
                        Case{XK_KP_Enter, 0x0D}, Case{XK_Escape, 0x1B}, Case{XK_Left, 0x25}, Case{XK_Down, 0x28},
                        Case{XK_comma, 0xBC}, Case{XK_Alt_L, 0x12}, Case{XK_Shift_R, 0x10},
                        Case{XK_dead_acute, 0xFF}, Case{0, 0}}) {
    EXPECT_EQ(virtualKey(c.keysym), c.code) << std::hex << c.keysym;
  }
}

TEST(X11Keys, CharactersAreWhatTheModifiersMade) {
  struct Case {
    unsigned long keysym;
    std::uint32_t character;
  };
  // A symbol of 0x1000000 plus a code point stands for that character, so 0x10020AC gives 0x20AC.
  // 0x100D800 has the same form, but D800 is a surrogate and no character, so it gives 0.
  for (const Case& c : {Case{XK_a, 'a'}, Case{XK_B, 'B'}, Case{XK_space, ' '}, Case{XK_eacute, 0xE9},
                        Case{0x10020AC, 0x20AC}, Case{XK_KP_5, '5'}, Case{XK_KP_Add, '+'}, Case{XK_Left, 0},
                        Case{XK_Return, 0}, Case{XK_F5, 0}, Case{0x100D800, 0}, Case{0, 0}}) {
    EXPECT_EQ(characterOf(c.keysym), c.character) << std::hex << c.keysym;
  }
}

} // namespace
} // namespace backend::x11
