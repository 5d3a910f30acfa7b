/*
 * Draws the shell's basic shapes and text on a DC the caller owns. Outlines and bevels are built
 * from one-pixel fills, so fill is where their brushes are made and released. Rectangles leave out
 * their right and bottom edges, which is why the last row is bottom - 1.
 */
#include "platform/shell/shell_paint.h"

#include "platform/comdll/comdll.h"
#include "platform/comdll/text_measure.h"

namespace shell::paint {

void fill(gdi::Dc dc, const gdi::Rect& rect, gdi::Colour colour) {
  const gdi::Brush brush = gdi::createSolidBrush(colour);
  gdi::fillRect(dc, rect, brush);
  gdi::deleteObject(brush);
}

void frame(gdi::Dc dc, const gdi::Rect& rect, gdi::Colour colour) {
  // Without this an empty rectangle would still get strips one pixel thick, outside its own area.
  if (rect.width() <= 0 || rect.height() <= 0) return;
  fill(dc, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
  fill(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
  fill(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
  fill(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

// Extends the end by one pixel along the longer axis: from (0,0) to (5,2) is drawn towards (6,2).
// Equal points step right, which gives one dot.
void line(gdi::Dc dc, gdi::Point from, gdi::Point to, gdi::Colour colour, std::int32_t width) {
  const gdi::Pen pen = gdi::createPen(gdi::kPsSolid, width, colour);
  const gdi::Object previous = gdi::selectObject(dc, pen);
  // A polyline leaves its last point out; a step further along the last
  // segment's main direction takes it in.
  const std::int32_t dx = to.x - from.x, dy = to.y - from.y;
  gdi::Point past = to;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
    past.x += dx < 0 ? -1 : 1;
  else
    past.y += dy < 0 ? -1 : 1;
  const gdi::Point points[] = {from, past};
  gdi::polyline(dc, points, 2);
  // The pen must be out of the DC before it is deleted.
  gdi::selectObject(dc, previous);
  gdi::deleteObject(pen);
}

void bevel(gdi::Dc dc, const gdi::Rect& rect, bool raised) {
  const gdi::Colour light = gdi::rgb(250, 251, 253);
  const gdi::Colour dark = gdi::rgb(120, 128, 142);
  fill(dc, rect, raised ? gdi::rgb(226, 230, 238) : gdi::rgb(186, 194, 208));
  const gdi::Colour topLeft = raised ? light : dark;
  const gdi::Colour bottomRight = raised ? dark : light;
  fill(dc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
  fill(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
  // Painted after the light or dark top and left strips, so the top-right and bottom-left corners
  // take this colour.
  fill(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
  fill(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void text(gdi::Dc dc, const char16_t* text, const gdi::Rect& box, const TextStyle& style) {
  AIDrawText renderer(dc);
  renderer.size(style.size);
  renderer.Bold(style.bold ? 1 : 0);
  renderer.Align(style.centre ? 1 : 0);
  renderer.wordbreak(style.wrap ? 1 : 0);
  renderer.colorRGB(gdi::redOf(style.colour), gdi::greenOf(style.colour), gdi::blueOf(style.colour));
  renderer.DrawString(text, box.left, box.top, box.right, box.bottom);
}

// Of the style only size and bold count; wrap, centre and colour are not looked at.
std::int32_t textWidth(const char16_t* text, const TextStyle& style) {
  return comdll::text::measureText(text, style.size, style.bold, 0).width;
}

} // namespace shell::paint
