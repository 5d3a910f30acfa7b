// The embedded faces keep only the characters the system can show; each of
// those must come out exactly as the whole font file draws it.

#include "platform/comdll/text_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using comdll::text::Face;

// The characters kept, as the build names them, and the sizes the system's
// texts and a few more use.
const std::pair<char32_t, char32_t> kKept[] = {{0x20, 0x7E},     {0xA0, 0x17F},    {0x2010, 0x2027},
                                               {0x2030, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122}};
const std::int32_t kSizes[] = {8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 32, 40};

// Owns a FreeType library and one face opened from a file. If the file can't be opened the face
// stays null, which the caller has to check before using it.
class WholeFont {
public:
  explicit WholeFont(const std::string& path) {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~WholeFont() {
    // The face is closed first, because closing the library also frees the faces opened through
    // it.
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }

private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Draws the same characters twice, from the font file through FreeType and through the text code,
// then compares metrics, pixels and kerning size by size. A failed ASSERT leaves only this
// function, so the test still goes on to its other face.
void expectDrawnAsTheWholeFont(Face face, const std::string& file) {
  const WholeFont whole(std::string(VORLEX_FONT_DIR) + "/" + file);
  ASSERT_NE(whole.face(), nullptr) << file;
  FT_Face f = whole.face();
  // The render mode sits in bits 16 to 19, where FreeType looks for the hinting target, so loading
  // hints for the same light mode that the rendering below uses.
  constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | (FT_RENDER_MODE_LIGHT & 15) << 16;
  for (const std::int32_t size : kSizes) {
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    const auto metrics = comdll::text::faceMetrics(face, size);
    // FreeType counts in 64ths of a pixel, and adding 32 rounds to the nearest whole one: 11.5
    // pixels is 736, and (736 + 32) >> 6 gives 12.
    EXPECT_EQ(metrics.ascender, (f->size->metrics.ascender + 32) >> 6) << file << " size " << size;
    for (const auto& [first, last] : kKept) {
      for (char32_t c = first; c <= last; ++c) {
        if (FT_Get_Char_Index(f, c) == 0) continue;
        ASSERT_EQ(FT_Load_Char(f, c, kLoadFlags), 0);
        const FT_Pos advance = f->glyph->advance.x;
        ASSERT_EQ(FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT), 0);
        const FT_Bitmap& bitmap = f->glyph->bitmap;
        std::vector<std::uint8_t> coverage;
        for (unsigned y = 0; y < bitmap.rows; ++y) {
          // Rows lie pitch bytes apart but only width of them are pixels, so copying width bytes
          // packs the rows without filler.
          const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
          coverage.insert(coverage.end(), row, row + bitmap.width);
        }
        const comdll::text::Glyph& g = comdll::text::glyph(face, size, c);
        const auto where = file + " size " + std::to_string(size) + " U+" + std::to_string(c);
        ASSERT_EQ(g.advance, advance) << where;
        // A blank character such as the space has no pixels to place, so only its advance is
        // compared.
        if (coverage.empty()) continue;
        ASSERT_EQ(g.left, f->glyph->bitmap_left) << where;
        ASSERT_EQ(g.top, f->glyph->bitmap_top) << where;
        ASSERT_EQ(g.coverage, coverage) << where;
      }
      // Called between ranges, when no reference returned by glyph() is still in use.
      comdll::text::trimGlyphCache();
    }
    for (char32_t l = 0x20; l <= 0x7E; ++l) {
      for (char32_t r = 0x20; r <= 0x7E; ++r) {
        FT_Vector delta{};
        FT_Get_Kerning(f, FT_Get_Char_Index(f, l), FT_Get_Char_Index(f, r), FT_KERNING_DEFAULT, &delta);
        ASSERT_EQ(comdll::text::kerning(face, size, l, r), delta.x) << file << " size " << size;
      }
    }
  }
}

TEST(EmbeddedFonts, DrawEveryKeptCharacterAsTheWholeFontDoes) {
  expectDrawnAsTheWholeFont(Face::regular, "DejaVuSans.ttf");
  expectDrawnAsTheWholeFont(Face::bold, "DejaVuSans-Bold.ttf");
}

} // namespace
