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
// (DejaVu Sans, and DejaVu Sans Bold), anti-aliased and blended in the current
// colour; nothing but the glyphs is painted. Surrogate pairs are drawn as one
// character; a lone surrogate as U+FFFD. A line feed starts a new line.
// The settings start as: left aligned, not bold, black, size 12, no wrap.
// Every operation returns 0. Fonts and rendered glyphs are loaded once per
// process and shared by every renderer; use it from one thread.
class AIDrawText {
public:
  explicit AIDrawText(gdi::Dc dc);
  ~AIDrawText();
  AIDrawText(const AIDrawText&) = delete;
  AIDrawText& operator=(const AIDrawText&) = delete;

  // 1 centres each line in the box; any other code sets it from the left.
  std::int32_t Align(std::int32_t code);
  // Non-zero draws with the bold face.
  std::int32_t Bold(std::int32_t flag);
  // Each channel is taken into 0..255.
  std::int32_t colorRGB(std::int32_t red, std::int32_t green, std::int32_t blue);
  // A text size: 16 is a clear title on the 240-pixel screen, 10 to 12 body text.
  std::int32_t size(std::int32_t size);
  // Non-zero wraps lines at spaces inside the box; a word wider than the box is
  // broken between characters.
  std::int32_t wordbreak(std::int32_t flag);

  // The text in the box (left, top, right, bottom; right and bottom exclusive)
  // with the current settings. The first line's top is the box's top; nothing
  // is painted outside the box.
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom);
  // The long forms: text, box, size, then flags; they use their numbers for this
  // string only and leave the settings as they were.
  // Eight numbers: box, size, then align (as Align), bold (as Bold), wrap (as
  // wordbreak), in the current colour. With right and bottom both 0 the text is
  // drawn from (left, top) on one line, set from the left, clipped only by the
  // context.
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, std::int32_t size, std::int32_t align, std::int32_t bold,
                          std::int32_t wrap);
  // Ten numbers: box, size, then align, bold, colour (0x00BBGGRR; 0 keeps the
  // current colour), reserved (pass 0), wrap.
  std::int32_t DrawString(const char16_t* text, std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom, std::int32_t size, std::int32_t align, std::int32_t bold,
                          std::int32_t colour, std::int32_t reserved, std::int32_t wrap);

  // The pixel size of the em square that a text size is drawn at; it grows with
  // the size (16 gives 17 pixels, 12 gives 12).
  static std::int32_t pixelSizeFor(std::int32_t size);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
