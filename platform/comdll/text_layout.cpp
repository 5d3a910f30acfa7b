/*
 * Breaks a string into lines and places its glyphs in a box, without painting. Layout::run() goes
 * down the box line by line: breakLine() finds where a line ends and the next begins, measure()
 * computes pen positions and ink extent, and place() turns these into pixel positions. Pens and
 * widths are 26.6 fixed point in 64 bits; positions become whole pixels only when a glyph is
 * placed. The result points into the glyph cache, so it must be used before the cache is next
 * trimmed.
 */
#include "platform/comdll/text_layout.h"

#include <algorithm>
#include <limits>

namespace comdll::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The no-break space counts as well, so a line may be broken at it.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }
bool isLineFeed(char32_t c) { return c == U'\n'; }
// Characters that take no room and draw nothing.
bool isIgnored(char32_t c) { return c == U'\r' || (c < 0x20 && c != U'\t' && c != U'\n'); }

// One line: code points [begin, end) of the text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
};

class Layout {
public:
  Layout(std::u32string_view text, const gdi::Rect& box, const LayoutStyle& style)
      : text_(text), box_(box), style_(style) {}

  std::vector<PlacedGlyph> run(LayoutExtent* extent) {
    const FaceMetrics metrics = faceMetrics(style_.face, style_.pixelSize);
    std::vector<PlacedGlyph> placed;
    LayoutExtent counted;
    // Text without ink thus reports the box's left edge.
    counted.inkRight = box_.left;
    std::int64_t lineTop = box_.top;
    std::size_t i = 0;
    // `<=` lets an empty text count as one line. A line whose top is inside the box is laid out
    // even if its lower part reaches past the bottom.
    while (i <= text_.size() && lineTop < box_.bottom) {
      Line line;
      std::size_t next = 0;
      breakLine(i, &line, &next);
      place(line, static_cast<std::int32_t>(lineTop + metrics.ascender), &placed, &counted);
      ++counted.lines;
      lineTop += metrics.lineHeight;
      // A line feed at the very end opens no further line: "a" with one line feed after it counts
      // as one line.
      if (next >= text_.size()) break;
      i = next;
    }
    if (extent != nullptr) *extent = counted;
    return placed;
  }

private:
  const Glyph& glyphAt(std::size_t k) const { return glyph(style_.face, style_.pixelSize, drawn(text_[k])); }

  // A tab is as wide as one space; there are no tab stops.
  static char32_t drawn(char32_t c) { return c == U'\t' || c == 0xA0 ? U' ' : c; }

  std::int32_t kernBetween(std::size_t previous, std::size_t k) const {
    return kerning(style_.face, style_.pixelSize, drawn(text_[previous]), drawn(text_[k]));
  }

  // Without a width, wrapping would put every character on a line of its own.
  bool wraps() const { return style_.wrap && box_.right > box_.left; }

  // Finds the line that starts at `begin` and where the one after it starts.
  void breakLine(std::size_t begin, Line* line, std::size_t* next) const {
    // In 26.6 like the pen: a box 240 pixels wide has 15360 units.
    const std::int64_t room = (std::int64_t{box_.right} - box_.left) * 64;
    std::int64_t pen = 0;
    std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
    std::size_t previous = std::numeric_limits<std::size_t>::max();
    // A break needs a visible character already on the line, so even a box narrower than one glyph
    // takes one a line and the layout moves on.
    bool hasInk = false;
    std::size_t k = begin;
    for (; k < text_.size() && !isLineFeed(text_[k]); ++k) {
      const char32_t c = text_[k];
      if (isIgnored(c)) continue;
      const Glyph& g = glyphAt(k);
      const std::int64_t kern = previous != std::numeric_limits<std::size_t>::max() ? kernBetween(previous, k) : 0;
      if (isSpace(c)) {
        lastSpace = k;
      } else {
        // The farther of advance and ink edge counts, since ink can overhang: an advance of 448
        // with left 1 and width 7 is taken as 512.
        const std::int64_t right =
            pen + kern + std::max<std::int64_t>(g.advance, std::int64_t{g.left + g.width} * 64);
        // Tested for visible characters only, so spaces may run past the edge without causing a
        // break.
        if (wraps() && hasInk && right > room) {
          // If the 'd' of "ab cd" does not fit, the line is [0, 2) and the next starts at 3. With
          // no space after the line's first character the break falls before k itself.
          if (lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace > begin) {
            *line = {begin, trimmedEnd(begin, lastSpace)};
            *next = skipSpaces(lastSpace);
          } else {
            *line = {begin, k};
            *next = k;
          }
          return;
        }
        hasInk = true;
      }
      pen += kern + g.advance;
      previous = k;
    }
    *line = {begin, trimmedEnd(begin, k)};
    *next = k + 1; // past the line feed, or past the end
  }

  // Ignored characters go too, so spaces before a carriage return and line feed are also dropped.
  std::size_t trimmedEnd(std::size_t begin, std::size_t end) const {
    while (end > begin && (isSpace(text_[end - 1]) || isIgnored(text_[end - 1]))) --end;
    return end;
  }

  std::size_t skipSpaces(std::size_t k) const {
    while (k < text_.size() && isSpace(text_[k])) ++k;
    return k;
  }

  // Pen positions (26.6, from the line's start) of the line's characters, and
  // the extent of their ink in whole pixels.
  struct Run {
    // One entry for each character, ignored ones included, because place() indexes it by k -
    // line.begin.
    std::vector<std::int64_t> pens;
    // The reversed start values make the first inked glyph set both ends, and stay reversed when
    // there is none; place() tests for that.
    std::int64_t inkLeft = std::numeric_limits<std::int64_t>::max();
    std::int64_t inkRight = std::numeric_limits<std::int64_t>::min();
  };

  Run measure(const Line& line) const {
    Run run;
    run.pens.reserve(line.end - line.begin);
    std::int64_t pen = 0;
    std::size_t previous = std::numeric_limits<std::size_t>::max();
    for (std::size_t k = line.begin; k < line.end; ++k) {
      if (isIgnored(text_[k])) {
        run.pens.push_back(pen);
        continue;
      }
      if (previous != std::numeric_limits<std::size_t>::max()) pen += kernBetween(previous, k);
      run.pens.push_back(pen);
      const Glyph& g = glyphAt(k);
      if (g.width > 0) {
        // Rounded just as in place(), so the measured extent matches the pixels drawn.
        const std::int64_t x = roundPixels(pen) + g.left;
        run.inkLeft = std::min(run.inkLeft, x);
        run.inkRight = std::max(run.inkRight, x + g.width);
      }
      pen += g.advance;
      previous = k;
    }
    return run;
  }

  // Halves go up: 95 gives 1, 96 (1.5 pixels) gives 2.
  static std::int64_t roundPixels(std::int64_t fixed) { return (fixed + 32) >> 6; }

  void place(const Line& line, std::int32_t baseline, std::vector<PlacedGlyph>* placed,
             LayoutExtent* extent) const {
    const Run run = measure(line);
    if (run.inkRight <= run.inkLeft) return; // nothing but spaces
    std::int64_t origin = box_.left;
    if (style_.centre && box_.right > box_.left) {
      const std::int64_t room = std::int64_t{box_.right} - box_.left;
      // Centres the ink, not the advances. In a box from 0 to 100, ink from 1 to 41 gives 30 - 1 =
      // 29, so it covers 30 to 70. A line wider than the box overhangs on both sides.
      origin = box_.left + (room - (run.inkRight - run.inkLeft)) / 2 - run.inkLeft;
    }
    for (std::size_t k = line.begin; k < line.end; ++k) {
      if (isIgnored(text_[k])) continue;
      const Glyph& g = glyphAt(k);
      if (g.width == 0 || g.height == 0) continue;
      const std::int64_t x = origin + roundPixels(run.pens[k - line.begin]) + g.left;
      // `top` counts upwards from the baseline while y grows downwards, hence the subtraction.
      placed->push_back({&g, static_cast<std::int32_t>(x), baseline - g.top});
      extent->inkRight = std::max(extent->inkRight, static_cast<std::int32_t>(x + g.width));
    }
  }

  // Only a view: the caller's text must live until run() returns.
  std::u32string_view text_;
  gdi::Rect box_;
  LayoutStyle style_;
};

} // namespace

std::u32string decodeUtf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        // D834 DD1E gives 0x10000 + 0xD000 + 0x11E = U+1D11E.
        out.push_back(0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
        ++i;
      } else {
        out.push_back(kReplacement);
      }
    } else if (c >= 0xDC00 && c < 0xE000) {
      out.push_back(kReplacement);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<PlacedGlyph> layOut(std::u32string_view text, const gdi::Rect& box, const LayoutStyle& style,
                                LayoutExtent* extent) {
  return Layout(text, box, style).run(extent);
}

} // namespace comdll::text
