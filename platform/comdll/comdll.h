#pragma once
// The device's stand-in for the closed text and instance library: the
// named-instance check and the text renderer.

#include "platform/gdi/gdi.h"

#include <cstdint>
#include <memory>

// Claims `identifier` for this process for the rest of its life. Returns 1 when
// another running process has already claimed it, 0 when this process now holds
// it. A crashed or killed holder never blocks a later claim.
std::int32_t comDLL1009(const char16_t* identifier, std::int32_t reserved);

// Draws UTF-16 text into a device context with FreeType and an embedded font
// (DejaVu Sans, and Bold), anti-aliased and blended in the current colour;
// nothing but the glyphs is painted. Every operation returns 0.
class AIDrawText {
public:
  explicit AIDrawText(gdi::Dc dc);
  ~AIDrawText();
  AIDrawText(const AIDrawText&) = delete;
  AIDrawText& operator=(const AIDrawText&) = delete;

  // 1 centres each line in the box; 0 sets it left.
  std::int32_t Align(std::int32_t code);
  std::int32_t Bold(std::int32_t flag);
  std::int32_t colorRGB(std::int32_t red, std::int32_t green, std::int32_t blue);
  // A pixel size: 16 is a clear title on the 240-pixel screen.
  std::int32_t size(std::int32_t size);
  // 1 wraps lines at spaces inside the box.
  std::int32_t wordbreak(std::int32_t flag);

  // The text in the box (left, top, right, bottom) with the current settings.
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom);
  // The long forms: box, size, then flags. The eight-number form draws one line
  // from (left, top) when right and bottom are 0; its last three numbers are
  // alignment, bold and wrap. The ten-number form wraps inside its box; its last
  // five numbers are alignment, bold, red-green-blue colour (0 the default) and wrap.
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom, std::int32_t size,
                          std::int32_t a, std::int32_t b, std::int32_t c);
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom, std::int32_t size,
                          std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                          std::int32_t e);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
