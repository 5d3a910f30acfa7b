/*
 * Implements the text renderer's settings and its three ways of drawing a string. The setters
 * write into a Style that lasts from call to call; the short DrawString uses it as it is, the long
 * ones change a copy. Each form clamps its box and passes it to draw(), which decodes the text,
 * lays it out into placed glyphs and paints them into the context.
 */
#include "platform/comdll/comdll.h"

#include "platform/base/types.h"
#include "platform/comdll/text_layout.h"
#include "platform/comdll/text_paint.h"

#include <algorithm>
#include <string_view>

namespace {

using comdll::text::Face;

// Coordinates are kept well inside 32 bits so that no sum of them overflows.
constexpr std::int32_t kFar = 1 << 28;

// Also keeps differences in range: the widest box is 2^29 across, which still fits 32 bits.
std::int32_t clampCoordinate(std::int32_t v) { return std::clamp(v, -kFar, kFar); }

struct Style {
  bool centre = false;
  bool bold = false;
  gdi::Colour colour = gdi::rgb(0, 0, 0);
  std::int32_t size = 12;
  bool wrap = false;
};

std::uint8_t channel(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// `box` decides where lines break and sit, `clip` what may be painted; they differ only for the
// open-ended single line.
void draw(gdi::Dc dc, const char16_t* text, const gdi::Rect& box, const gdi::Rect& clip, const Style& style) {
  // Only an empty height ends the call here. An empty width goes on to the layout, which then
  // neither wraps nor centres.
  if (text == nullptr || box.bottom <= box.top) return;
  // Must come before the layout: the placed glyphs point into the cache, and emptying it between
  // layOut() and paintGlyphs() would leave those pointers dangling.
  comdll::text::trimGlyphCache();
  const std::u32string codePoints = comdll::text::decodeUtf16(std::u16string_view(text, base::length(text)));
  comdll::text::LayoutStyle layout;
  layout.face = style.bold ? Face::bold : Face::regular;
  layout.pixelSize = AIDrawText::pixelSizeFor(style.size);
  layout.centre = style.centre;
  layout.wrap = style.wrap;
  comdll::text::paintGlyphs(dc, comdll::text::layOut(codePoints, box, layout), clip, style.colour);
}

gdi::Rect boxOf(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return {clampCoordinate(left), clampCoordinate(top), clampCoordinate(right), clampCoordinate(bottom)};
}

} // namespace

struct AIDrawText::Impl {
  gdi::Dc dc;
  Style style;
};

AIDrawText::AIDrawText(gdi::Dc dc) : impl_(std::make_unique<Impl>()) { impl_->dc = dc; }

AIDrawText::~AIDrawText() = default;

std::int32_t AIDrawText::pixelSizeFor(std::int32_t size) {
  const std::int32_t s = std::clamp(size, 1, 120);
  // 10 -> 10, 12 -> 12, 14 -> 15, 16 -> 17: a little over the size for titles,
  // the size itself for body text, so the about page's paragraphs fit their boxes.
  const std::int32_t px = s <= 12 ? s : s + (s - 11) / 2;
  // Large sizes can pass the upper limit: 120 becomes 120 + 54 = 174 and is cut to 160. Sizes 1 to
  // 3 are raised to 4.
  return std::clamp(px, comdll::text::kMinPixelSize, comdll::text::kMaxPixelSize);
}

std::int32_t AIDrawText::Align(std::int32_t code) {
  impl_->style.centre = code == 1;
  return 0;
}

std::int32_t AIDrawText::Bold(std::int32_t flag) {
  impl_->style.bold = flag != 0;
  return 0;
}

std::int32_t AIDrawText::colorRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
  impl_->style.colour = gdi::rgb(channel(red), channel(green), channel(blue));
  return 0;
}

std::int32_t AIDrawText::size(std::int32_t size) {
  impl_->style.size = size;
  return 0;
}

std::int32_t AIDrawText::wordbreak(std::int32_t flag) {
  impl_->style.wrap = flag != 0;
  return 0;
}

std::int32_t AIDrawText::DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) {
  const gdi::Rect box = boxOf(left, top, right, bottom);
  draw(impl_->dc, text, box, box, impl_->style);
  return 0;
}

std::int32_t AIDrawText::DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom, std::int32_t size, std::int32_t align, std::int32_t bold,
                                    std::int32_t wrap) {
  // A copy, so the numbers of this call do not stick; the colour is the one setting carried over
  // from it.
  Style style = impl_->style;
  style.size = size;
  style.centre = align == 1;
  style.bold = bold != 0;
  style.wrap = wrap != 0;
  // Both must be 0: with right 0 and bottom 20 the numbers are still taken as a box.
  if (right == 0 && bottom == 0) {
    // One line from (left, top) on to the edges of the context.
    const gdi::Rect open = boxOf(left, top, kFar, kFar);
    // The right edge is kFar here, so centring would move the text about halfway there, far off
    // the screen.
    style.centre = false;
    style.wrap = false;
    // The clip is open to the left and upwards too, so ink that overhangs (left, top) stays inside
    // it.
    draw(impl_->dc, text, open, {-kFar, -kFar, kFar, kFar}, style);
    return 0;
  }
  const gdi::Rect box = boxOf(left, top, right, bottom);
  draw(impl_->dc, text, box, box, style);
  return 0;
}

std::int32_t AIDrawText::DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom, std::int32_t size, std::int32_t align, std::int32_t bold,
                                    std::int32_t colour, std::int32_t /*reserved*/, std::int32_t wrap) {
  Style style = impl_->style;
  style.size = size;
  style.centre = align == 1;
  style.bold = bold != 0;
  // Tested before the mask: 0 keeps the current colour, while 0x01000000 is not 0 and gives black.
  if (colour != 0) style.colour = static_cast<gdi::Colour>(colour) & 0x00FFFFFFu;
  style.wrap = wrap != 0;
  const gdi::Rect box = boxOf(left, top, right, bottom);
  draw(impl_->dc, text, box, box, style);
  return 0;
}
