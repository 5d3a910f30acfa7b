/*
 * Turns code points into 8-bit coverage with FreeType and remembers the results. The free
 * functions at the end clamp the pixel size and pass the call to one Fonts object, which is built
 * on first use and owns the library, both faces and two caches, one for glyphs and one for
 * metrics. A lookup that misses sets the face to the wanted size, asks FreeType and stores the
 * answer. Glyphs are handed out by reference, so trimGlyphCache() may run only while nobody holds
 * one.
 */
#include "platform/comdll/text_glyphs.h"

#include "platform/comdll/text_font_data.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace comdll::text {
namespace {

// Light hinting: glyphs snap to the pixel grid vertically only, which keeps the
// shapes of DejaVu true at small sizes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | (FT_RENDER_MODE_LIGHT & 15) << 16;

// Enough for every glyph of a few pages of Latin text at every size used.
constexpr std::size_t kMaxCachedGlyphs = 8192;

class Fonts {
public:
  Fonts() {
    if (FT_Init_FreeType(&library_) != 0) fail("FreeType did not start");
    open(Face::regular, dejaVuSans());
    open(Face::bold, dejaVuSansBold());
  }
  ~Fonts() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
    // it.
    for (FT_Face face : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  const Glyph& glyph(Face face, std::int32_t pixelSize, char32_t codePoint) {
    const std::uint64_t key = keyOf(face, pixelSize, codePoint);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // References to elements of an unordered_map survive later insertions and rehashing, so a
    // layout can hold many glyphs while more are added.
    return glyphs_.emplace(key, render(face, pixelSize, codePoint)).first->second;
  }

  // Returned by value, and metrics_ is not emptied by trim(); code point 0 merely fills the unused
  // part of the key.
  FaceMetrics metrics(Face face, std::int32_t pixelSize) {
    const std::uint64_t key = keyOf(face, pixelSize, 0);
    if (const auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FT_Face f = sized(face, pixelSize);
    FaceMetrics m;
    // FreeType gives 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel: 712
    // (11.125) gives 11.
    m.ascender = static_cast<std::int32_t>((f->size->metrics.ascender + 32) >> 6);
    // The face's own line height, but never less than its ascender and
    // descender together: a descender then never reaches the next line's
    // tallest letters (the face's height can be the smaller once rounded).
    const auto descender = static_cast<std::int32_t>((-f->size->metrics.descender + 32) >> 6);
    m.lineHeight = static_cast<std::int32_t>((f->size->metrics.height + 32) >> 6);
    // With ascender 11, descender 3 and a height of 13, the line becomes 14. The 1 makes sure that
    // every line moves the next one down.
    m.lineHeight = std::max({m.lineHeight, m.ascender + descender, 1});
    metrics_.emplace(key, m);
    return m;
  }

  std::int32_t kerning(Face face, std::int32_t pixelSize, char32_t left, char32_t right) {
    FT_Face f = faces_[index(face)];
    if (!FT_HAS_KERNING(f)) return 0;
    const FT_UInt l = FT_Get_Char_Index(f, left);
    const FT_UInt r = FT_Get_Char_Index(f, right);
    // Index 0 is the missing-glyph box, for which a kerning pair would mean nothing.
    if (l == 0 || r == 0) return 0;
    // FT_KERNING_DEFAULT scales to the face's current size, which may have been left at another
    // one by an earlier call.
    sized(face, pixelSize);
    FT_Vector delta{};
    if (FT_Get_Kerning(f, l, r, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<std::int32_t>(delta.x);
  }

  // Drops the whole cache at once, and only when called: a single string may take it past the
  // bound.
  void trim() {
    if (glyphs_.size() > kMaxCachedGlyphs) glyphs_.clear();
  }

  std::size_t size() const { return glyphs_.size(); }

private:
  // Ends the process, so the other methods can rely on both faces being open.
  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "text renderer: %s\n", what);
    std::abort();
  }

  static std::size_t index(Face face) { return static_cast<std::size_t>(face); }

  // Code point in the low 32 bits, size from bit 32, face from bit 48: bold 'A' at 12 is
  // 0x0001000C00000041. The fields stay apart because sizes are clamped to 160 at most before they
  // get here.
  static std::uint64_t keyOf(Face face, std::int32_t pixelSize, char32_t codePoint) {
    return std::uint64_t{static_cast<std::uint8_t>(face)} << 48 |
           std::uint64_t{static_cast<std::uint32_t>(pixelSize)} << 32 | codePoint;
  }

  // FreeType reads from `bytes` for as long as the face is open and makes no copy, so the data
  // must outlive it.
  void open(Face face, std::span<const std::uint8_t> bytes) {
    FT_Face f = nullptr;
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &f) != 0)
      fail("an embedded font did not load");
    faces_[index(face)] = f;
    sizes_[index(face)] = 0;
  }

  // A face has one current size, shared by glyphs, metrics and kerning. Go through here before any
  // call that depends on it; sizes_ remembers it to save repeated changes.
  FT_Face sized(Face face, std::int32_t pixelSize) {
    FT_Face f = faces_[index(face)];
    if (sizes_[index(face)] != pixelSize) {
      FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
      sizes_[index(face)] = pixelSize;
    }
    return f;
  }

  Glyph render(Face face, std::int32_t pixelSize, char32_t codePoint) {
    FT_Face f = sized(face, pixelSize);
    Glyph g;
    // A failed glyph comes back empty and is cached like any other, so it is not tried again.
    if (FT_Load_Char(f, codePoint, kLoadFlags) != 0) return g;
    // Read before rendering, so that a space or a glyph that fails to render still moves the pen.
    g.advance = static_cast<std::int32_t>(f->glyph->advance.x);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT) != 0) return g;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.width = static_cast<std::int32_t>(bitmap.width);
    g.height = static_cast<std::int32_t>(bitmap.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (std::int32_t y = 0; y < g.height; ++y) {
      // Rows are `pitch` bytes apart, which can be more than the width; the copy packs them
      // tightly.
      const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      std::copy_n(row, g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    }
    return g;
  }

  FT_Library library_ = nullptr;
  FT_Face faces_[2] = {};
  std::int32_t sizes_[2] = {};
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, FaceMetrics> metrics_;
};

Fonts& fonts() {
  static Fonts instance;
  return instance;
}

// Applied before the key is made, so sizes 160 and 200 share one cache entry.
std::int32_t clampSize(std::int32_t pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

} // namespace

const Glyph& glyph(Face face, std::int32_t pixelSize, char32_t codePoint) {
  return fonts().glyph(face, clampSize(pixelSize), codePoint);
}

FaceMetrics faceMetrics(Face face, std::int32_t pixelSize) { return fonts().metrics(face, clampSize(pixelSize)); }

std::int32_t kerning(Face face, std::int32_t pixelSize, char32_t left, char32_t right) {
  return fonts().kerning(face, clampSize(pixelSize), left, right);
}

void trimGlyphCache() { fonts().trim(); }

std::size_t cachedGlyphs() { return fonts().size(); }

} // namespace comdll::text
