/*
 * Checks AIDrawText by what it leaves on a canvas. Most tests go through drawOn, which copies the
 * pixels, runs the drawing calls and returns the old pixels with the bounds of what changed. The
 * settings are made on the text object before DrawString, and the results are then judged by those
 * bounds, by the number of separate ink bands or by the pixel colours. One test also lays the text
 * out again with the layout code, to know where paint is allowed.
 */
#include "platform/comdll/comdll.h"
#include "platform/comdll/text_glyphs.h"
#include "platform/comdll/text_layout.h"
#include "tests/platform/comdll/text_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using comdll_test::Ink;
using comdll_test::TextCanvas;

// Words without i or j, whose dots would show as lines of their own.
constexpr const char16_t* kParagraph =
    u"Vorlex makes a show of pale old photos and a grand tale told over the long dark "
    u"when the stars are out and the sea runs calm under a low moon";

// The canvas as it was before drawing, and the bounds of the pixels that differ afterwards. Tests
// keep the old pixels to count bands or to look for changes in part of the canvas.
struct Drawn {
  std::vector<gdi::Colour> before;
  Ink ink;
};

Drawn drawOn(TextCanvas& canvas, const std::function<void(AIDrawText&)>& draw) {
  Drawn d;
  d.before = canvas.pixels();
  {
    // The inner scope ends the text object's life before the canvas is compared, so anything
    // painted up to its destruction is counted.
    AIDrawText text(canvas.dc());
    draw(text);
  }
  d.ink = canvas.changedFrom(d.before);
  return d;
}

// Where the glyphs of `text` have any coverage, laid out as the renderer does.
std::vector<bool> coverageMask(const TextCanvas& canvas, const char16_t* text, gdi::Rect box, std::int32_t size,
                               bool bold, bool centre, bool wrap) {
  comdll::text::LayoutStyle style;
  style.face = bold ? comdll::text::Face::bold : comdll::text::Face::regular;
  // The size goes through the same public conversion that callers of AIDrawText can use, since the
  // layout works in pixel sizes and not in the numbers given to size().
  style.pixelSize = AIDrawText::pixelSizeFor(size);
  style.centre = centre;
  style.wrap = wrap;
  std::vector<bool> mask(static_cast<std::size_t>(canvas.width() * canvas.height()), false);
  for (const comdll::text::PlacedGlyph& p : comdll::text::layOut(comdll::text::decodeUtf16(text), box, style)) {
    for (std::int32_t y = 0; y < p.glyph->height; ++y)
      for (std::int32_t x = 0; x < p.glyph->width; ++x) {
        const std::int32_t cx = p.x + x, cy = p.y + y;
        // Glyphs may overhang the canvas, and without this check such a pixel would index outside
        // the mask or land in another row.
        if (cx < 0 || cy < 0 || cx >= canvas.width() || cy >= canvas.height()) continue;
        // Any coverage above zero counts, so the soft edges of a glyph belong to the mask too.
        if (p.glyph->coverage[static_cast<std::size_t>(y * p.glyph->width + x)] != 0)
          mask[canvas.index(cx, cy)] = true;
      }
  }
  return mask;
}

bool inside(const Ink& ink, const gdi::Rect& box) {
  return ink.left >= box.left && ink.top >= box.top && ink.right <= box.right && ink.bottom <= box.bottom;
}

TEST(AIDrawText, PaintsOnlyWhereGlyphsHaveCoverageInsideTheBox) {
  struct Case {
    const char16_t* text;
    gdi::Rect box;
    std::int32_t size;
    bool bold, centre, wrap;
  };
  const Case cases[] = {
      {u"Hello, World", {20, 10, 200, 60}, 12, false, false, false},
      {u"Vorlex Quenderel", {0, 40, 240, 120}, 16, true, true, true},
      {kParagraph, {12, 8, 180, 70}, 10, false, false, true},
      // Clipped on every side: the text overhangs its box.
      {u"Wide text that runs past the box", {30, 20, 110, 30}, 16, true, true, false},
  };
  for (const Case& c : cases) {
    TextCanvas canvas(240, 120);
    const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
      t.size(c.size);
      t.Bold(c.bold ? 1 : 0);
      t.Align(c.centre ? 1 : 0);
      t.wordbreak(c.wrap ? 1 : 0);
      t.colorRGB(250, 250, 250);
      t.DrawString(c.text, c.box.left, c.box.top, c.box.right, c.box.bottom);
    });
    // Without ink the checks below would pass with nothing to look at.
    ASSERT_FALSE(d.ink.empty());
    EXPECT_TRUE(inside(d.ink, c.box)) << "ink " << d.ink.left << "," << d.ink.top << " - " << d.ink.right << ","
                                      << d.ink.bottom;
    const std::vector<bool> mask = coverageMask(canvas, c.text, c.box, c.size, c.bold, c.centre, c.wrap);
    const std::vector<gdi::Colour> after = canvas.pixels();
    for (std::int32_t y = 0; y < canvas.height(); ++y)
      for (std::int32_t x = 0; x < canvas.width(); ++x)
        if (after[canvas.index(x, y)] != d.before[canvas.index(x, y)]) {
          // The check runs one way only: a changed pixel needs coverage, but a covered pixel may
          // stay unchanged, as where the text is cut at its box.
          ASSERT_TRUE(mask[canvas.index(x, y)]) << "painted without coverage at " << x << "," << y;
        }
  }
}

TEST(AIDrawText, BlendsInTheColourExactlyAtFullCoverage) {
  struct Case {
    gdi::Colour background;
    std::int32_t r, g, b;
  };
  const Case cases[] = {
      {gdi::rgb(0, 0, 0), 255, 255, 255},
      {gdi::rgb(255, 255, 255), 200, 100, 50},
      {gdi::rgb(0, 0, 0), 128, 128, 128},
  };
  for (const Case& c : cases) {
    TextCanvas canvas(200, 40);
    canvas.fill(c.background);
    const gdi::Colour colour =
        gdi::rgb(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b));
    drawOn(canvas, [&](AIDrawText& t) {
      t.size(16);
      t.Bold(1);
      t.colorRGB(c.r, c.g, c.b);
      t.DrawString(u"HLT", 0, 0, 200, 40);
    });
    std::int32_t exact = 0;
    for (gdi::Colour p : canvas.pixels()) {
      if (p == colour) ++exact;
      // Every pixel lies between the background and the colour.
      for (int shift : {0, 8, 16}) {
        // The shift binds tighter than the mask, so this takes one channel's byte. The channels
        // are checked one by one because the whole colour values have no useful order.
        const int v = static_cast<int>(p >> shift & 0xFF);
        const int from = static_cast<int>(c.background >> shift & 0xFF);
        const int to = static_cast<int>(colour >> shift & 0xFF);
        // The lower bound may come from either side, as text can be darker than its background.
        // For (200, 100, 50) on white, red must stay within 200 to 255 and blue within 50 to 255.
        ASSERT_GE(v, std::min(from, to));
        ASSERT_LE(v, std::max(from, to));
      }
    }
    EXPECT_GT(exact, 20) << "the stems of H, L and T are fully covered";
  }
}

TEST(AIDrawText, DefaultColourIsBlackAndShowsOnWhite) {
  TextCanvas canvas(240, 60);
  canvas.fill(gdi::rgb(255, 255, 255));
  const Drawn d = drawOn(canvas, [](AIDrawText& t) { t.DrawString(u"Plain text", 5, 5, 240, 60); });
  ASSERT_FALSE(d.ink.empty());
  std::int32_t dark = 0;
  // Each comparison adds 0 or 1. The limit of 64 on all three channels lets nearly black blended
  // pixels count beside fully black ones.
  for (gdi::Colour p : canvas.pixels()) dark += gdi::redOf(p) < 64 && gdi::greenOf(p) < 64 && gdi::blueOf(p) < 64;
  EXPECT_GT(dark, 10);
}

TEST(AIDrawText, AlignOneCentresEachLine) {
  for (const char16_t* text : {u"Vorlex Quenderel", u"Ilvar", u"Agent Korvane", u"W"}) {
    TextCanvas canvas(240, 60);
    const gdi::Rect box{20, 10, 220, 60};
    const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
      t.Align(1);
      t.Bold(1);
      t.size(16);
      t.colorRGB(255, 255, 255);
      t.DrawString(text, box.left, box.top, box.right, box.bottom);
    });
    ASSERT_FALSE(d.ink.empty());
    const std::int32_t leftMargin = d.ink.left - box.left;
    const std::int32_t rightMargin = box.right - d.ink.right;
    // One pixel of difference is allowed because an odd remainder cannot be split evenly: ink 101
    // wide in this box of 200 leaves margins of 49 and 50.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << "left " << leftMargin << " right " << rightMargin;
  }
}

TEST(AIDrawText, AlignZeroSetsTheLineFromTheLeft) {
  TextCanvas canvas(240, 60);
  const Drawn d = drawOn(canvas, [](AIDrawText& t) {
    t.Align(0);
    t.colorRGB(255, 255, 255);
    t.DrawString(u"Hello", 30, 10, 240, 60);
  });
  EXPECT_GE(d.ink.left, 30);
  // The few pixels of slack leave room for the blank space a glyph may have before its first stem.
  EXPECT_LE(d.ink.left, 33);
}

TEST(AIDrawText, CentredWrappedLinesAreEachCentred) {
  TextCanvas canvas(240, 120);
  const Drawn d = drawOn(canvas, [](AIDrawText& t) {
    t.Align(1);
    t.wordbreak(1);
    t.size(16);
    t.colorRGB(255, 255, 255);
    t.DrawString(u"Vorlex makes a show\nand a tale", 0, 0, 240, 120);
  });
  // The second, shorter line's ink sits in the middle too.
  const std::vector<gdi::Colour> after = canvas.pixels();
  // The bounds start crossed over, so if no pixel changed in these rows, left stays at 240 and
  // right at 0, and the assertion below fails instead of measuring nothing.
  std::int32_t left = 240, right = 0;
  for (std::int32_t y = 30; y < 60; ++y)
    for (std::int32_t x = 0; x < 240; ++x)
      if (after[canvas.index(x, y)] != d.before[canvas.index(x, y)]) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
  ASSERT_LT(left, right);
  // The text box spans the whole canvas, so the left margin is left itself and the right margin is
  // 240 - right.
  EXPECT_LE(std::abs(left - (240 - right)), 1);
}

TEST(AIDrawText, WordbreakWrapsInsideTheBoxAndClipsAtItsBottom) {
  TextCanvas canvas(240, 200);
  const gdi::Rect box{10, 10, 200, 90};
  // The paragraph is doubled so that there is more text than the box can hold, which makes the
  // clipping at the bottom matter.
  const std::u16string twice = std::u16string(kParagraph) + u" " + kParagraph;
  const Drawn wrapped = drawOn(canvas, [&](AIDrawText& t) {
    t.wordbreak(1);
    t.size(12);
    t.colorRGB(255, 255, 255);
    t.DrawString(twice.c_str(), box.left, box.top, box.right, box.bottom);
  });
  // Lines are counted as bands of ink, which is why the paragraph avoids dotted letters.
  EXPECT_GE(canvas.inkBands(wrapped.before), 4);
  EXPECT_TRUE(inside(wrapped.ink, box));
  EXPECT_GE(wrapped.ink.bottom, box.bottom - 8) << "the text fills the box down to its bottom";

  // A fresh canvas keeps the wrapped text out of the second count. Here wordbreak is never called,
  // so this also pins the default to a single line.
  TextCanvas single(240, 200);
  const Drawn unwrapped = drawOn(single, [&](AIDrawText& t) {
    t.size(12);
    t.colorRGB(255, 255, 255);
    t.DrawString(kParagraph, box.left, box.top, box.right, box.bottom);
  });
  EXPECT_EQ(single.inkBands(unwrapped.before), 1);
  EXPECT_EQ(unwrapped.ink.right, box.right) << "one long line, cut at the box's right edge";
}

TEST(AIDrawText, AWordWiderThanTheBoxBreaksBetweenCharacters) {
  TextCanvas canvas(240, 200);
  const gdi::Rect box{0, 0, 60, 200};
  const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
    t.wordbreak(1);
    t.size(14);
    t.colorRGB(255, 255, 255);
    // The alphabet leaves out i and j, whose dots could be counted as extra bands. With no space
    // to break at, three or more bands can only come from breaks inside the word.
    t.DrawString(u"Abcdefghklmnopqrstuvwxyz", box.left, box.top, box.right, box.bottom);
  });
  EXPECT_GE(canvas.inkBands(d.before), 3);
  EXPECT_TRUE(inside(d.ink, box));
}

TEST(AIDrawText, LargerSizesInkTaller) {
  std::int32_t previous = 0;
  for (std::int32_t size : {10, 12, 14, 16}) {
    TextCanvas canvas(240, 60);
    const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
      t.size(size);
      t.colorRGB(255, 255, 255);
      t.DrawString(u"Hg", 0, 0, 240, 60);
    });
    // Each size must be strictly taller than the one before. Starting from 0 means the first size
    // must leave ink as well.
    EXPECT_GT(d.ink.height(), previous) << "size " << size;
    previous = d.ink.height();
  }
  EXPECT_GE(previous, 16) << "size 16 reads as a title";
}

TEST(AIDrawText, BoldInksMore) {
  std::int32_t inked[2] = {};
  for (int bold = 0; bold < 2; ++bold) {
    TextCanvas canvas(240, 60);
    canvas.fill(gdi::rgb(0, 0, 0));
    drawOn(canvas, [&](AIDrawText& t) {
      t.Bold(bold);
      t.size(16);
      t.colorRGB(255, 255, 255);
      t.DrawString(u"Agent Korvane", 0, 0, 240, 60);
    });
    // White on black makes the red channel a measure of coverage, so partly covered edge pixels
    // add their share.
    for (gdi::Colour p : canvas.pixels()) inked[bold] += gdi::redOf(p);
  }
  // Bold must exceed regular by more than a fifth: a regular sum of 1000 needs a bold one above
  // 1200.
  EXPECT_GT(inked[1], inked[0] * 6 / 5);
}

TEST(AIDrawText, TheSameTextDrawsTheSameBytes) {
  std::vector<gdi::Colour> first;
  // Both runs use a new canvas and a new text object, so the comparison covers every pixel and not
  // just the inked area.
  for (int run = 0; run < 2; ++run) {
    TextCanvas canvas(240, 100);
    drawOn(canvas, [](AIDrawText& t) {
      t.Bold(1);
      t.Align(1);
      t.wordbreak(1);
      t.size(14);
      t.colorRGB(230, 210, 190);
      t.DrawString(kParagraph, 0, 0, 240, 100);
    });
    if (run == 0)
      first = canvas.pixels();
    else
      EXPECT_EQ(canvas.pixels(), first);
  }
}

TEST(AIDrawText, GlyphsAreRenderedOnceAndKept) {
  TextCanvas canvas(240, 60);
  drawOn(canvas, [](AIDrawText& t) { t.DrawString(u"Cached glyphs", 0, 0, 240, 60); });
  // The count is taken after the first drawing and compared with itself later, so the test does
  // not depend on how many glyphs were already kept. The second drawing repeats the text and
  // settings exactly and must add none.
  const std::size_t cached = comdll::text::cachedGlyphs();
  drawOn(canvas, [](AIDrawText& t) { t.DrawString(u"Cached glyphs", 0, 0, 240, 60); });
  EXPECT_EQ(comdll::text::cachedGlyphs(), cached);
}

TEST(AIDrawText, SurrogatesAndOddCharactersDrawInsideTheBox) {
  const std::u16string texts[] = {
      u"a\U0001F600b\U00010348c",          // pairs: one character each
      std::u16string(u"lone \xD800 high"), // a high surrogate with no partner
      std::u16string(u"lone \xDC00 low"),  std::u16string(u"ends high \xD83D"), u"tab\tand\r\nline feed\x01", u"",
  };
  for (const std::u16string& text : texts) {
    TextCanvas canvas(120, 60);
    const gdi::Rect box{10, 10, 110, 50};
    const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
      t.wordbreak(1);
      t.colorRGB(255, 255, 255);
      t.DrawString(text.c_str(), box.left, box.top, box.right, box.bottom);
    });
    // Some texts may leave no ink, as the empty one does, so only ink that exists is held to the
    // box.
    if (!d.ink.empty()) {
      EXPECT_TRUE(inside(d.ink, box));
    }
  }
}

TEST(AIDrawText, NothingIsDrawnForNoTextOrAnEmptyBox) {
  TextCanvas canvas(120, 60);
  const Drawn d = drawOn(canvas, [](AIDrawText& t) {
    t.colorRGB(255, 255, 255);
    t.DrawString(nullptr, 0, 0, 120, 60);
    t.DrawString(u"Boxed", 50, 30, 50, 60);  // no width
    t.DrawString(u"Boxed", 10, 30, 120, 30); // no height
    t.DrawString(u"Boxed", 10, 40, 120, 20); // upside down
  });
  // All four calls share one canvas, so paint from any of them fails the test.
  EXPECT_TRUE(d.ink.empty());
}

TEST(AIDrawText, EightNumberFormWithNoBoxDrawsOneLineToTheContextsEdge) {
  TextCanvas canvas(240, 60);
  canvas.fill(gdi::rgb(255, 255, 255));
  const Drawn d = drawOn(canvas, [](AIDrawText& t) {
    // A right and bottom of 0 stand for no box in this form, unlike the zero-width box of the
    // five-argument call, which draws nothing. The line starts at (5, 5) and is cut at the canvas
    // width of 240.
    t.DrawString(u"Vorlex Quenderel and a very long title that runs on past the edge", 5, 5, 0, 0, 12, 0, 1, 0);
  });
  ASSERT_FALSE(d.ink.empty());
  EXPECT_GE(d.ink.left, 5);
  EXPECT_LE(d.ink.left, 8);
  EXPECT_GE(d.ink.top, 5);
  EXPECT_EQ(d.ink.right, 240);
  EXPECT_EQ(canvas.inkBands(d.before), 1);
}

TEST(AIDrawText, LongFormsUseTheirNumbersForOneStringOnly) {
  // Ten numbers: wrap inside the box, colour 0 keeps the current (black) colour.
  TextCanvas canvas(240, 100);
  canvas.fill(gdi::rgb(255, 255, 255));
  const gdi::Rect box{5, 10, 120, 90};
  const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
    t.DrawString(kParagraph, box.left, box.top, box.right, box.bottom, 12, 0, 0, 0, 0, 1);
  });
  EXPECT_TRUE(inside(d.ink, box));
  EXPECT_GE(canvas.inkBands(d.before), 3);
  std::int32_t black = 0;
  // Only pure black is counted, which on this white canvas needs a fully covered pixel in the
  // default colour.
  for (gdi::Colour p : canvas.pixels()) black += p == gdi::rgb(0, 0, 0);
  EXPECT_GT(black, 0);

  // A colour given in the ten-number form does not stay for the next string.
  TextCanvas later(240, 40);
  later.fill(gdi::rgb(255, 255, 255));
  drawOn(later, [](AIDrawText& t) {
    // The colour is the eighth number, after the four of the box and three more.
    t.DrawString(u"red", 0, 0, 100, 40, 16, 0, 1, static_cast<std::int32_t>(gdi::rgb(255, 0, 0)), 0, 0);
    // This string gives only its box, so it must fall back to the object's own black. It starts at
    // 120, clear of the red string's box that ends at 100, so the loop below can tell the two
    // apart by column.
    t.DrawString(u"HLT", 120, 0, 240, 40);
  });
  std::int32_t red = 0, blackAfter = 0;
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < 240; ++x) {
      const gdi::Colour p = later.at(x, y);
      if (x < 100)
        red += p == gdi::rgb(255, 0, 0);
      else
        blackAfter += p == gdi::rgb(0, 0, 0);
    }
  EXPECT_GT(red, 0);
  EXPECT_GT(blackAfter, 0);
}

TEST(AIDrawText, WideTextsAndExtremeNumbersAreSafe) {
  TextCanvas canvas(120, 60);
  const std::u16string many(5000, u'x');
  // The largest 32-bit signed value; -big - 1 below reaches the smallest without overflowing.
  const std::int32_t big = 0x7FFFFFFF;
  const Drawn d = drawOn(canvas, [&](AIDrawText& t) {
    t.size(big);
    t.DrawString(u"Huge", 0, 0, 120, 60);
    t.size(-5);
    t.wordbreak(1);
    t.DrawString(many.c_str(), 0, 0, 120, 60);
    // The width of this box, right minus left, does not fit in 32 signed bits, so it exercises
    // arithmetic on the box's edges as well as the edges themselves.
    t.DrawString(u"far", -big - 1, -big - 1, big, big);
    t.DrawString(u"far", big, big, 0, 0, 12, 1, 1, 1);
  });
  // What these calls paint is left open, including nothing at all. The test asks that they return
  // and that any ink ends within the canvas width.
  if (!d.ink.empty()) {
    EXPECT_LE(d.ink.right, 120);
  }
}

} // namespace
