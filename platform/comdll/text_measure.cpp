/*
 * Measures a string by running the renderer's own layout in a box at the origin, without painting,
 * so that sizes and line breaks agree with what is drawn.
 */
#include "platform/comdll/text_measure.h"

#include "platform/base/types.h"
#include "platform/comdll/comdll.h"
#include "platform/comdll/text_layout.h"

#include <string_view>

namespace comdll::text {

TextExtent measureText(const char16_t* text, std::int32_t size, bool bold, std::int32_t wrapWidth) {
  if (text == nullptr) return {};
  constexpr std::int32_t kFar = 1 << 28;
  LayoutStyle style;
  style.face = bold ? Face::bold : Face::regular;
  style.pixelSize = AIDrawText::pixelSizeFor(size);
  style.wrap = wrapWidth > 0;
  trimGlyphCache();
  LayoutExtent extent;
  layOut(decodeUtf16(std::u16string_view(text, base::length(text))),
         {0, 0, wrapWidth > 0 ? wrapWidth : kFar, kFar}, style, &extent);
  TextExtent out;
  // The box starts at 0, so the ink's right edge is the width; text of spaces has width 0 but
  // still counts its lines.
  out.width = extent.inkRight;
  out.lines = extent.lines;
  out.height = extent.lines * faceMetrics(style.face, style.pixelSize).lineHeight;
  return out;
}

} // namespace comdll::text
