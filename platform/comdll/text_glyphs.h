#pragma once
// Glyphs of the embedded fonts, rasterised by FreeType into 8-bit coverage and
// kept for the life of the process. The library and its faces are loaded once,
// on first use; a glyph is rendered once per (face, pixel size, code point).
// Used from the user-interface thread only.

#include <cstdint>
#include <vector>

namespace comdll::text {

enum class Face : std::uint8_t { regular = 0, bold = 1 };

// One rendered glyph. Its coverage's top-left corner lies `left` pixels right
// of the pen and `top` pixels above the baseline.
struct Glyph {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t advance = 0;           // 26.6 fixed point
  std::vector<std::uint8_t> coverage; // width * height, row after row
};

// Vertical metrics of a face at a pixel size, in whole pixels.
struct FaceMetrics {
  std::int32_t ascender = 0;   // baseline below the top of a line
  std::int32_t lineHeight = 0; // baseline to baseline, at least ascender plus descender
};

// The pixel sizes the fonts are rendered at.
inline constexpr std::int32_t kMinPixelSize = 4;
inline constexpr std::int32_t kMaxPixelSize = 160;

// The glyph for a code point (the font's missing-glyph box for one it lacks).
// The reference stays valid until trimGlyphCache() empties the cache.
const Glyph& glyph(Face face, std::int32_t pixelSize, char32_t codePoint);

FaceMetrics faceMetrics(Face face, std::int32_t pixelSize);

// The kerning between two neighbouring code points, 26.6 fixed point.
std::int32_t kerning(Face face, std::int32_t pixelSize, char32_t left, char32_t right);

// Empties the glyph cache when it has grown past its bound. Called between
// strings, never while glyph references are held.
void trimGlyphCache();

// Glyphs cached now, for tests.
std::size_t cachedGlyphs();

} // namespace comdll::text
