#pragma once
// Small drawing helpers for the shell's screens: solid rectangles, lines,
// bevels and text, each making and releasing its own objects.

#include "platform/gdi/gdi.h"

#include <cstdint>

namespace shell::paint {

void fill(gdi::Dc dc, const gdi::Rect& rect, gdi::Colour colour);
// A one-pixel outline just inside the rectangle.
void frame(gdi::Dc dc, const gdi::Rect& rect, gdi::Colour colour);
// Through both points, the last one included.
void line(gdi::Dc dc, gdi::Point from, gdi::Point to, gdi::Colour colour, std::int32_t width = 1);
// A button face: light above and left, dark below and right when raised; the
// other way round, on a darker face, when pressed.
void bevel(gdi::Dc dc, const gdi::Rect& rect, bool raised);

struct TextStyle {
  std::int32_t size = 12;
  gdi::Colour colour = 0;
  bool bold = false;
  bool centre = false;
  bool wrap = false;
};
void text(gdi::Dc dc, const char16_t* text, const gdi::Rect& box, const TextStyle& style);
// The text's width in pixels at that style.
std::int32_t textWidth(const char16_t* text, const TextStyle& style);

} // namespace shell::paint
