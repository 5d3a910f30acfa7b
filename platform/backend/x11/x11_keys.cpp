/*
 * Translates X key symbols by arithmetic where they run in sequence and by a table for the rest.
 * The backend's key() calls virtualKey() with the unshifted symbol and drops the key on 0; it then
 * calls characterOf() with the symbol the modifiers made, and on 0 tries a control character
 * instead. Neither function keeps state.
 */
#include "platform/backend/x11/x11_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace backend::x11 {

std::uint32_t virtualKey(unsigned long keysym) {
  // Both cases of a letter give the capital's code: XK_c lies 2 past XK_a, so it gives 'A' + 2,
  // which is 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<std::uint32_t>(keysym - XK_a) + 'A';
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<std::uint32_t>(keysym - XK_A) + 'A';
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<std::uint32_t>(keysym - XK_0) + '0';
  if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<std::uint32_t>(keysym - XK_F1) + 0x70;
  // Keypad digits keep codes apart from the digit row: XK_KP_7 gives 0x67, XK_7 gives '7'.
  // characterOf() makes '7' of both.
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<std::uint32_t>(keysym - XK_KP_0) + 0x60;
  switch (keysym) {
  case 0: return 0; // NoSymbol
  case XK_BackSpace: return 0x08;
  case XK_Tab:
  case XK_ISO_Left_Tab: return 0x09;
  case XK_Return:
  case XK_KP_Enter: return 0x0D;
  case XK_Shift_L:
  case XK_Shift_R: return 0x10;
  case XK_Control_L:
  case XK_Control_R: return 0x11;
  case XK_Alt_L:
  case XK_Alt_R:
  case XK_Meta_L:
  case XK_Meta_R:
  case XK_ISO_Level3_Shift: return 0x12;
  case XK_Pause: return 0x13;
  case XK_Caps_Lock: return 0x14;
  case XK_Escape: return 0x1B;
  case XK_space: return 0x20;
  case XK_Page_Up:
  case XK_KP_Page_Up: return 0x21;
  case XK_Page_Down:
  case XK_KP_Page_Down: return 0x22;
  case XK_End:
  case XK_KP_End: return 0x23;
  case XK_Home:
  case XK_KP_Home: return 0x24;
  case XK_Left:
  case XK_KP_Left: return 0x25;
  case XK_Up:
  case XK_KP_Up: return 0x26;
  case XK_Right:
  case XK_KP_Right: return 0x27;
  case XK_Down:
  case XK_KP_Down: return 0x28;
  case XK_Print: return 0x2C;
  case XK_Insert:
  case XK_KP_Insert: return 0x2D;
  case XK_Delete:
  case XK_KP_Delete: return 0x2E;
  case XK_Super_L: return 0x5B;
  case XK_Super_R: return 0x5C;
  case XK_Menu: return 0x5D;
  case XK_KP_Multiply: return 0x6A;
  case XK_KP_Add: return 0x6B;
  case XK_KP_Subtract: return 0x6D;
  case XK_KP_Decimal: return 0x6E;
  case XK_KP_Divide: return 0x6F;
  case XK_Num_Lock: return 0x90;
  case XK_Scroll_Lock: return 0x91;
  case XF86XK_AudioMute: return 0xAD;
  case XF86XK_AudioLowerVolume: return 0xAE;
  case XF86XK_AudioRaiseVolume: return 0xAF;
  case XF86XK_AudioNext: return 0xB0;
  case XF86XK_AudioPrev: return 0xB1;
  case XF86XK_AudioStop: return 0xB2;
  case XF86XK_AudioPlay: return 0xB3;
  case XK_semicolon: return 0xBA;
  case XK_equal: return 0xBB;
  case XK_comma: return 0xBC;
  case XK_minus: return 0xBD;
  case XK_period: return 0xBE;
  case XK_slash: return 0xBF;
  case XK_grave: return 0xC0;
  case XK_bracketleft: return 0xDB;
  case XK_backslash: return 0xDC;
  case XK_bracketright: return 0xDD;
  case XK_apostrophe: return 0xDE;
  // Not 0, which would make key() drop the press: a key without a code still reaches the device.
  default: return 0xFF;
  }
}

std::uint32_t characterOf(unsigned long keysym) {
  // The gaps left out, below 0x20 and from 0x7F to 0x9F, are control codes, not characters.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    return static_cast<std::uint32_t>(keysym);
  // A Unicode symbol is 0x01000000 plus the code point: 0x010020AC gives 0x20AC. Control codes,
  // surrogates and values past 0x10FFFF are refused and end at the 0 below.
  if ((keysym & 0xFF000000UL) == 0x01000000UL) {
    const auto code = static_cast<std::uint32_t>(keysym & 0x00FFFFFFUL);
    if (code >= 0x20 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) && !(code >= 0x7F && code < 0xA0))
      return code;
  }
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<std::uint32_t>(keysym - XK_KP_0) + '0';
  switch (keysym) {
  case XK_KP_Space: return ' ';
  case XK_KP_Multiply: return '*';
  case XK_KP_Add: return '+';
  case XK_KP_Subtract: return '-';
  case XK_KP_Decimal: return '.';
  case XK_KP_Divide: return '/';
  case XK_KP_Equal: return '=';
  default: return 0;
  }
}

} // namespace backend::x11
