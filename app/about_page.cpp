/*
 * Paints the about page and supplies the line helper it uses. The page is built on an off-screen
 * bitmap and copied to the window in one step, so a half-drawn page does not show. Each GDI object
 * made here is selected out of its device context before it is deleted.
 */
#include "app/about_window.h"

#include "common/system_facts.h"
#include "platform/comdll/comdll.h"

namespace {

constexpr std::int32_t kTextSize = 12;
// The page is filled past the window's height; the fill is clipped to it.
constexpr gdi::Rect kPageFill{0, 0, kSurfaceWidth, kSurfaceHeight};

// Wrapped inside its box, in the default colour.
void drawWrapped(AIDrawText& text, const char16_t* string, const gdi::Rect& box) {
  text.DrawString(string, box.left, box.top, box.right, box.bottom, kTextSize, 0, 0, 0, 0, 1);
}

} // namespace

// beginPaint and endPaint must stay paired: they validate the window, and without them WM_PAINT
// would keep coming.
std::int32_t paintAboutPage(wm::Hwnd window, std::uint32_t, wm::WParam, wm::LParam) {
  gdi::Rect client;
  wm::getClientRect(window, &client);
  wm::PaintStruct paint;
  const gdi::Dc target = wm::beginPaint(window, &paint);

  // The client rectangle starts at 0, 0, so right and bottom are its width and height. The bitmap
  // is made to match the window's context, because a new memory context holds a one-colour bitmap.
  const gdi::Bitmap pageBitmap = gdi::createCompatibleBitmap(target, client.right, client.bottom);
  const gdi::Dc page = gdi::createCompatibleDc(target);
  const gdi::Object previous = gdi::selectObject(page, pageBitmap);

  gdi::fillRect(page, kPageFill, gdi::getStockObject(gdi::kWhiteBrush).as<gdi::Brush>());
  {
    // The block ends the text object's life while its device context still exists.
    AIDrawText text(page);
    // The title on one line from its corner, with no box.
    text.DrawString(kAboutTitleText, 5, 5, 0, 0, kTextSize, 0, 1, 0);
    drawWrapped(text, kAboutTributeText, kAboutTributeBox);
    drawWrapped(text, kAboutDisclaimerText, kAboutDisclaimerBox);
    drawWrapped(text, kAboutMakerText, kAboutMakerBox);
    drawLine(page, 0, 0, kAboutRuleY, kSurfaceWidth, kAboutRuleY);
  }

  gdi::bitBlt(target, client.left, client.top, client.right, client.bottom, page, 0, 0, gdi::kSrcCopy);

  gdi::selectObject(page, previous);
  gdi::deleteObject(pageBitmap);
  gdi::deleteDc(page);
  wm::endPaint(window, &paint);
  return 0;
}

// Codes 0 and 1 are replaced before the pen is made, so the colour value 0x00000001 itself cannot
// be drawn: it comes out as 0x00FFFFFF.
std::int32_t drawLine(gdi::Dc dc, gdi::Colour colourCode, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2) {
  gdi::Colour colour = colourCode;
  if (colourCode == 0) {
    colour = gdi::rgb(0, 0, 0);
  } else if (colourCode == 1) {
    colour = gdi::rgb(255, 255, 255);
  }
  const gdi::Pen pen = gdi::createPen(gdi::kPsSolid, 1, colour);
  const gdi::Object previous = gdi::selectObject(dc, pen);
  const gdi::Point points[] = {{x1, y1}, {x2, y2}};
  gdi::polyline(dc, points, 2);
  // A pen must not be deleted while it is selected.
  gdi::selectObject(dc, previous);
  gdi::deleteObject(pen);
  return 0;
}
