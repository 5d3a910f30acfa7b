/*
 * Turns the Linux key code of a pressed key into the virtual-key code that WaylandBackend::key
 * puts in its event. The lookup keeps no state: a switch answers some keys, a table searched in
 * order answers others, and a key in neither comes out as 0xFF. The two lists share no key, so a
 * new one belongs in just one of them.
 */
#include "platform/backend/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>

#include <utility>

namespace backend::wayland {
namespace {

// Linux key code -> virtual-key code.
constexpr std::pair<std::uint32_t, std::uint32_t> kKeys[] = {
    {KEY_A, 'A'},          {KEY_B, 'B'},           {KEY_C, 'C'},          {KEY_D, 'D'},
    {KEY_E, 'E'},          {KEY_F, 'F'},           {KEY_G, 'G'},          {KEY_H, 'H'},
    {KEY_I, 'I'},          {KEY_J, 'J'},           {KEY_K, 'K'},          {KEY_L, 'L'},
    {KEY_M, 'M'},          {KEY_N, 'N'},           {KEY_O, 'O'},          {KEY_P, 'P'},
    {KEY_Q, 'Q'},          {KEY_R, 'R'},           {KEY_S, 'S'},          {KEY_T, 'T'},
    {KEY_U, 'U'},          {KEY_V, 'V'},           {KEY_W, 'W'},          {KEY_X, 'X'},
    {KEY_Y, 'Y'},          {KEY_Z, 'Z'},           {KEY_0, '0'},          {KEY_1, '1'},
    {KEY_2, '2'},          {KEY_3, '3'},           {KEY_4, '4'},          {KEY_5, '5'},
    {KEY_6, '6'},          {KEY_7, '7'},           {KEY_8, '8'},          {KEY_9, '9'},
    {KEY_F1, 0x70},        {KEY_F2, 0x71},         {KEY_F3, 0x72},        {KEY_F4, 0x73},
    {KEY_F5, 0x74},        {KEY_F6, 0x75},         {KEY_F7, 0x76},        {KEY_F8, 0x77},
    {KEY_F9, 0x78},        {KEY_F10, 0x79},        {KEY_F11, 0x7A},       {KEY_F12, 0x7B},
    {KEY_BACKSPACE, 0x08}, {KEY_TAB, 0x09},        {KEY_ENTER, 0x0D},     {KEY_KPENTER, 0x0D},
    {KEY_LEFTSHIFT, 0x10}, {KEY_RIGHTSHIFT, 0x10}, {KEY_LEFTCTRL, 0x11},  {KEY_RIGHTCTRL, 0x11},
    {KEY_LEFTALT, 0x12},   {KEY_RIGHTALT, 0x12},   {KEY_PAUSE, 0x13},     {KEY_CAPSLOCK, 0x14},
    {KEY_ESC, 0x1B},       {KEY_SPACE, 0x20},      {KEY_PAGEUP, 0x21},    {KEY_PAGEDOWN, 0x22},
    {KEY_END, 0x23},       {KEY_HOME, 0x24},       {KEY_LEFT, 0x25},      {KEY_UP, 0x26},
    {KEY_RIGHT, 0x27},     {KEY_DOWN, 0x28},       {KEY_SYSRQ, 0x2C},     {KEY_INSERT, 0x2D},
    {KEY_DELETE, 0x2E},    {KEY_LEFTMETA, 0x5B},   {KEY_RIGHTMETA, 0x5C}, {KEY_COMPOSE, 0x5D},
    {KEY_KP0, 0x60},       {KEY_KPASTERISK, 0x6A}, {KEY_KPPLUS, 0x6B},    {KEY_KPMINUS, 0x6D},
    {KEY_KPDOT, 0x6E},     {KEY_KPSLASH, 0x6F},    {KEY_NUMLOCK, 0x90},   {KEY_SCROLLLOCK, 0x91},
    {KEY_SEMICOLON, 0xBA}, {KEY_EQUAL, 0xBB},      {KEY_COMMA, 0xBC},     {KEY_MINUS, 0xBD},
    {KEY_DOT, 0xBE},       {KEY_SLASH, 0xBF},      {KEY_GRAVE, 0xC0},     {KEY_LEFTBRACE, 0xDB},
    {KEY_BACKSLASH, 0xDC},
};

} // namespace

// Takes the code as the compositor sends it, without the offset of 8 that X keycodes carry. Left
// and right Shift, Ctrl and Alt share one code per pair, so the side is lost here;
// WaylandBackend::key reads Alt from the Linux code instead.
std::uint32_t virtualKey(std::uint32_t linuxKey) {
  switch (linuxKey) {
  // The results run in digit order, but Linux numbers the keypad by position (KEY_KP7 is 71,
  // KEY_KP1 is 79), so no single offset converts them. KEY_KP0 is in the table.
  case KEY_KP1: return 0x61;
  case KEY_KP2: return 0x62;
  case KEY_KP3: return 0x63;
  case KEY_KP4: return 0x64;
  case KEY_KP5: return 0x65;
  case KEY_KP6: return 0x66;
  case KEY_KP7: return 0x67;
  case KEY_KP8: return 0x68;
  case KEY_KP9: return 0x69;
  case KEY_RIGHTBRACE: return 0xDD;
  case KEY_APOSTROPHE: return 0xDE;
  case KEY_MUTE: return 0xAD;
  case KEY_VOLUMEDOWN: return 0xAE;
  case KEY_VOLUMEUP: return 0xAF;
  case KEY_NEXTSONG: return 0xB0;
  case KEY_PREVIOUSSONG: return 0xB1;
  case KEY_STOPCD: return 0xB2;
  case KEY_PLAYPAUSE: return 0xB3;
  default: break;
  }
  for (const auto& [key, code] : kKeys) {
    if (key == linuxKey) return code;
  }
  // Not a failure to the caller: WaylandBackend::key still queues a key event with this code.
  return 0xFF;
}

} // namespace backend::wayland
