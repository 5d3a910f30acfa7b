/*
 * Checks the step from UTF-16 text to placed glyphs: decoding first, then how layOut() spaces,
 * separates and cuts off lines. The layout tests compare positions with each other or with the
 * line height that faceMetrics() reports, so they hold no fixed pixel positions taken from a font.
 */
#include "platform/comdll/text_layout.h"

#include <gtest/gtest.h>

namespace {

using comdll::text::decodeUtf16;

TEST(TextLayout, DecodesUtf16WithSurrogatePairs) {
  struct Case {
    std::u16string in;
    std::u32string out;
  };
  // A surrogate without its partner becomes one U+FFFD and decoding goes on with the next unit. In
  // the case of D800 D800 DC00 the first unit stands alone, and the other two still pair up as
  // U+10000.
  const Case cases[] = {
      {u"Ab", U"Ab"},
      {u"\U0001F600", U"\U0001F600"},
      {u"x\U00010348y", U"x\U00010348y"},
      {std::u16string(u"\xD800"), U"\uFFFD"},
      {std::u16string(u"\xDC00z"), U"\uFFFDz"},
      {std::u16string(u"\xD800\xD800\xDC00"), U"\uFFFD\U00010000"},
      {u"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf16(c.in), c.out);
}

TEST(TextLayout, LinesAreOneLineHeightApart) {
  comdll::text::LayoutStyle style;
  style.pixelSize = 12;
  const auto one = comdll::text::layOut(U"H", {0, 0, 200, 200}, style);
  const auto two = comdll::text::layOut(U"H\nH", {0, 0, 200, 200}, style);
  ASSERT_EQ(one.size(), 1u);
  // Two glyphs and not three: the line break itself places nothing.
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].y - two[0].y, comdll::text::faceMetrics(style.face, 12).lineHeight);
  EXPECT_EQ(two[0].x, two[1].x);
}

// A line's deepest descenders and the next line's tallest letters keep at
// least one clear row between them, at every size.
TEST(TextLayout, LinesNeverTouch) {
  for (const comdll::text::Face face : {comdll::text::Face::regular, comdll::text::Face::bold})
    for (std::int32_t size = 8; size <= 40; ++size) {
      comdll::text::LayoutStyle style;
      style.face = face;
      style.pixelSize = size;
      const std::u32string first = U"Agjpqy,;";
      // Laid out alone, the first line tells how many of the glyphs placed below belong to it; the
      // rest are the second line.
      const auto alone = comdll::text::layOut(first, {0, 0, 400, 400}, style);
      const auto placed = comdll::text::layOut(first + U"\nHbdfkl\u00a9()", {0, 0, 400, 400}, style);
      ASSERT_GT(placed.size(), alone.size());
      std::int32_t firstBottom = 0, secondTop = 1 << 20;
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        // A glyph without pixels has no rows that could touch another line.
        if (p.glyph->height == 0) continue;
        if (i < alone.size())
          firstBottom = std::max(firstBottom, p.y + p.glyph->height);
        else
          secondTop = std::min(secondTop, p.y);
      }
      // firstBottom is the row just after the last inked one, so the comparison must be strict:
      // with 12 and 13, row 12 stays clear.
      EXPECT_LT(firstBottom, secondTop) << "size " << size << (face == comdll::text::Face::bold ? " bold" : "");
    }
}

TEST(TextLayout, LinesBelowTheBoxAreLeftOut) {
  comdll::text::LayoutStyle style;
  style.pixelSize = 12;
  // Without wrapping the words would stay on one line and none would come near the bottom of the
  // box.
  style.wrap = true;
  const std::u32string many = U"aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa";
  const auto placed = comdll::text::layOut(many, {0, 0, 30, 20}, style);
  ASSERT_FALSE(placed.empty());
  const std::int32_t lineHeight = comdll::text::faceMetrics(style.face, 12).lineHeight;
  // A line may start inside the box and reach past its bottom, hence one line height of allowance.
  for (const auto& p : placed) EXPECT_LT(p.y, 20 + lineHeight);
}

} // namespace
