/*
 * Turns a string into one path of glyph outlines. Each byte is looked up in the title font, kerned
 * against the glyph before it, and replayed by FreeType through four callbacks that append to the
 * path while a pen moves right. The font is opened on first use and shared, so a lock covers the
 * whole layout.
 */
#include "tools/artgen/lettering.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#ifndef VORLEX_ARTGEN_FONT
// The build may name another font, but the capital height in layoutText belongs to this one and
// must change with it.
#define VORLEX_ARTGEN_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace artgen {
namespace {

class Face {
public:
  Face() {
    // The library must exist before a face can be opened. Failure ends the program, so callers use
    // the face without checking it.
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, VORLEX_ARTGEN_FONT, 0, &face_) != 0) {
      std::fprintf(stderr, "vorlex_artgen: cannot open the title font %s\n", VORLEX_ARTGEN_FONT);
      std::exit(1);
    }
  }
  ~Face() {
    // The face goes first, because closing the library also frees the faces it still owns.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  FT_Face get() const { return face_; }

private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

const Face& titleFace() {
  static const Face face;
  return face;
}

// Collects an outline into a path, in font units with y flipped.
struct OutlineSink {
  Path* path;
  float scale;
  Vec2 origin;
  Vec2 map(const FT_Vector* v) const {
    return {origin.x + static_cast<float>(v->x) * scale, origin.y - static_cast<float>(v->y) * scale};
  }
};

OutlineSink& sinkOf(void* user) { return *static_cast<OutlineSink*>(user); }

int moveTo(const FT_Vector* to, void* user) {
  OutlineSink& s = sinkOf(user);
  s.path->moveTo(s.map(to));
  // Zero tells FreeType to carry on; any other value would abort the outline.
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  OutlineSink& s = sinkOf(user);
  s.path->lineTo(s.map(to));
  return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  OutlineSink& s = sinkOf(user);
  s.path->quadTo(s.map(control), s.map(to));
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  OutlineSink& s = sinkOf(user);
  s.path->cubicTo(s.map(c1), s.map(c2), s.map(to));
  return 0;
}

} // namespace

TextLayout layoutText(std::string_view text, float size, float tracking) {
  // One face shared by the drawing threads; FreeType faces are not thread-safe.
  static std::mutex faceLock;
  const std::lock_guard<std::mutex> hold(faceLock);
  const FT_Face face = titleFace().get();
  const float scale = size / static_cast<float>(face->units_per_EM);
  TextLayout layout{{}, 0.0f, 0.0f};
  FT_Outline_Funcs funcs{};
  funcs.move_to = moveTo;
  funcs.line_to = lineTo;
  funcs.conic_to = conicTo;
  funcs.cubic_to = cubicTo;
  float penX = 0.0f;
  FT_UInt previous = 0;
  for (const char ch : text) {
    // Through unsigned char, so a byte above 127 does not become a negative number and then a huge
    // character code.
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(static_cast<unsigned char>(ch)));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kern) == 0)
        penX += static_cast<float>(kern.x) * scale;
    }
    // Unscaled loading leaves outline and advance in font units, which is why both are multiplied
    // by scale. A glyph that fails to load takes no space.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    OutlineSink sink{&layout.path, scale, {penX, 0.0f}};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
    penX += static_cast<float>(face->glyph->advance.x) * scale + tracking * size;
    previous = glyph;
  }
  // Takes off the tracking added after the last letter, which would push centred text to the left.
  layout.width = penX - tracking * size;
  layout.capHeight = size * 0.729f; // the face's capital height, in ems
  return layout;
}

Path centredText(std::string_view text, float size, Vec2 centre, float tracking) {
  const TextLayout layout = layoutText(text, size, tracking);
  // y runs downward, so the baseline goes half a capital height below the centre: 36.45 pixels at
  // size 100.
  return layout.path.transformed(
      Affine::translate(centre.x - layout.width * 0.5f, centre.y + layout.capHeight * 0.5f));
}

} // namespace artgen
