/*
 * Turns SDL key symbols into the device's key codes and UTF-8 text into one code point. Both
 * functions keep no state and answer zero when there is nothing to use. The backend's key handling
 * drops a key whose code is zero, and tries a control character when the text gives zero.
 */
#include "platform/backend/sdl/sdl_keys.h"

namespace backend::sdl {

std::uint32_t virtualKey(SDL_Keycode key) {
  // Runs of neighbouring symbols are mapped by their offset: SDLK_c lies 2 past SDLK_a and gives
  // 'C', whatever the shift state.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>(key - SDLK_a) + 'A';
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key - SDLK_0) + '0';
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint32_t>(key - SDLK_F1) + 0x70;
  // SDL's symbols for F13 onwards do not follow F12 directly, so they need a range of their own,
  // though the codes run on from 0x7B to 0x7C.
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<std::uint32_t>(key - SDLK_F13) + 0x7C;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<std::uint32_t>(key - SDLK_KP_1) + 0x61;
  switch (key) {
  case SDLK_UNKNOWN: return 0;
  case SDLK_BACKSPACE: return 0x08;
  case SDLK_TAB: return 0x09;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: return 0x0D;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT: return 0x10;
  case SDLK_LCTRL:
  case SDLK_RCTRL: return 0x11;
  case SDLK_LALT:
  case SDLK_RALT: return 0x12;
  case SDLK_PAUSE: return 0x13;
  case SDLK_CAPSLOCK: return 0x14;
  case SDLK_ESCAPE: return 0x1B;
  case SDLK_SPACE: return 0x20;
  case SDLK_PAGEUP: return 0x21;
  case SDLK_PAGEDOWN: return 0x22;
  case SDLK_END: return 0x23;
  case SDLK_HOME: return 0x24;
  case SDLK_LEFT: return 0x25;
  case SDLK_UP: return 0x26;
  case SDLK_RIGHT: return 0x27;
  case SDLK_DOWN: return 0x28;
  case SDLK_PRINTSCREEN: return 0x2C;
  case SDLK_INSERT: return 0x2D;
  case SDLK_DELETE: return 0x2E;
  case SDLK_LGUI: return 0x5B;
  case SDLK_RGUI: return 0x5C;
  case SDLK_APPLICATION: return 0x5D;
  // SDL places keypad 0 after keypad 9, so it cannot join the range above.
  case SDLK_KP_0: return 0x60;
  case SDLK_KP_MULTIPLY: return 0x6A;
  case SDLK_KP_PLUS: return 0x6B;
  case SDLK_KP_MINUS: return 0x6D;
  case SDLK_KP_PERIOD: return 0x6E;
  case SDLK_KP_DIVIDE: return 0x6F;
  case SDLK_NUMLOCKCLEAR: return 0x90;
  case SDLK_SCROLLLOCK: return 0x91;
  case SDLK_AUDIOMUTE: return 0xAD;
  case SDLK_VOLUMEDOWN: return 0xAE;
  case SDLK_VOLUMEUP: return 0xAF;
  case SDLK_AUDIONEXT: return 0xB0;
  case SDLK_AUDIOPREV: return 0xB1;
  case SDLK_AUDIOSTOP: return 0xB2;
  case SDLK_AUDIOPLAY: return 0xB3;
  case SDLK_SEMICOLON: return 0xBA;
  case SDLK_EQUALS: return 0xBB;
  case SDLK_COMMA: return 0xBC;
  case SDLK_MINUS: return 0xBD;
  case SDLK_PERIOD: return 0xBE;
  case SDLK_SLASH: return 0xBF;
  case SDLK_BACKQUOTE: return 0xC0;
  case SDLK_LEFTBRACKET: return 0xDB;
  case SDLK_BACKSLASH: return 0xDC;
  case SDLK_RIGHTBRACKET: return 0xDD;
  case SDLK_QUOTE: return 0xDE;
  // Not zero, so a known key without a code here still reaches the device as an event.
  default: return 0xFF;
  }
}

std::uint32_t firstCodePoint(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return lead;
  // The lead byte tells the length and holds the top bits. For C3 A9, 0xC3 leaves 3, and the loop
  // below makes (3 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (utf8.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  // Smallest code point that needs each length, indexed by length. It rejects overlong forms: C0
  // 80 decodes to 0, below 0x80. Surrogates and values past 0x10FFFF are refused too.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return code;
}

} // namespace backend::sdl
