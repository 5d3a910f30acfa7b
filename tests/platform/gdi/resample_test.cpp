// The resampling stretch's two ways write the same pixels.
#include "platform/gdi/pixels.h"
#include "platform/gdi/stretch_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gdi::testing {
namespace {

// A 24-bit top-down surface whose rows are exactly its pixels, so that the
// last row ends where the memory does.
struct Picture {
  Picture(std::int32_t width, std::int32_t height, std::uint8_t seed)
      : bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    // Each byte is cut to 8 bits: byte 8 with seed 5 is 296 + 11 + 5 = 312, stored as 56. The same
    // size and seed always give the same bytes, which lets a fresh picture stand for the untouched
    // state.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 7 * 11 + seed);
    // The surface points into this picture's own bytes, so a copied Picture would still refer to
    // the first one's memory. Build each in place.
    surface = detail::Surface{bytes.data(), width, height, width * 3, 3, true};
  }
  std::vector<std::uint8_t> bytes;
  detail::Surface surface;
};

struct Axis {
  std::int32_t dstLength, low, high; // the run and the clipped span [low, high)
  // The stretch of source pixels spread over the run: {240, 0, 240, 24, 192} draws source 24 to
  // 215 across 240 pixels.
  std::int32_t srcStart, srcLength;
};

// Both ways get the same samples and equal starting pictures, and then all their bytes are
// compared.
TEST(ResamplePixels, ByRowsWritesWhatTheGeneralLoopsWrite) {
  const struct {
    const char* what;
    Axis columns, rows;
    // True forbids a refusal where the processor has SSSE3. False demands nothing: if the rows'
    // way does take such a case, its pixels are compared like the others.
    bool byRows; // whether the rows' way must take it
  } cases[] = {
      {"a zoom frame: 1.25 both ways", {240, 0, 240, 24, 192}, {206, 0, 206, 20, 165}, true},
      {"magnified 2.5 times, up to the source's last pixel", {50, 0, 50, 220, 20}, {25, 0, 25, 196, 10}, true},
      {"clipped on every side", {37, 3, 31, 5, 29}, {23, 2, 20, 9, 17}, true},
      {"a whole factor across, a fraction down", {80, 0, 80, 0, 40}, {33, 0, 33, 7, 20}, true},
      {"a fraction across, a whole factor down", {31, 0, 31, 11, 19}, {40, 0, 40, 0, 20}, true},
      {"narrower than one group", {5, 0, 5, 37, 3}, {7, 0, 7, 1, 5}, true},
      {"shrunk by less than two", {30, 0, 30, 0, 45}, {20, 0, 20, 0, 35}, false},
      {"shrunk by three", {10, 0, 10, 0, 30}, {10, 0, 10, 0, 30}, false},
  };
  const Picture source(240, 206, 5);
  for (const auto& c : cases) {
    const auto columns = detail::axisSamples(0, c.columns.dstLength, c.columns.low, c.columns.high,
                                             c.columns.srcStart, c.columns.srcLength, 0, source.surface.width);
    const auto rows = detail::axisSamples(0, c.rows.dstLength, c.rows.low, c.rows.high, c.rows.srcStart,
                                          c.rows.srcLength, 0, source.surface.height);
    // The extra two pixels leave a border of one on each side, hence the 1 added to the positions
    // below. When clipped to 3 to 31, the run fills columns 4 to 31, and a write beyond them
    // changes the known bytes around it.
    Picture general(c.columns.dstLength + 2, c.rows.dstLength + 2, 99);
    Picture byRows(c.columns.dstLength + 2, c.rows.dstLength + 2, 99);
    detail::resamplePixelsInGeneral(general.surface, 1 + c.columns.low, 1 + c.rows.low, source.surface, columns,
                                    rows);
    const bool took = detail::resamplePixelsByRows(byRows.surface, 1 + c.columns.low, 1 + c.rows.low,
                                                   source.surface, columns, rows);
    if (!took) {
      // A refusal must come before the first write, so that the general loops can start from an
      // untouched surface.
      EXPECT_EQ(byRows.bytes, Picture(c.columns.dstLength + 2, c.rows.dstLength + 2, 99).bytes)
          << c.what << ": refused, but wrote";
      // Without SSSE3 the rows' way may refuse anything, so the failure is raised only where the
      // processor has it.
      if (c.byRows && __builtin_cpu_supports("ssse3")) ADD_FAILURE() << c.what << ": not taken by rows";
      continue;
    }
    EXPECT_EQ(byRows.bytes, general.bytes) << c.what;
  }
}

TEST(ResamplePixels, ByRowsLeavesOtherFormatsToTheGeneralLoops) {
  const Picture source(8, 8, 1);
  std::vector<std::uint8_t> wide(12 * 12 * 4);
  // Only the target has four bytes per pixel; the source stays at 24 bits. The stretch from 8 to
  // 12 is an enlargement like those taken above, so the format is what sets this case apart.
  const detail::Surface screenLike{wide.data(), 12, 12, 48, 4, true};
  const auto columns = detail::axisSamples(0, 12, 0, 12, 0, 8, 0, 8);
  const auto rows = detail::axisSamples(0, 12, 0, 12, 0, 8, 0, 8);
  EXPECT_FALSE(detail::resamplePixelsByRows(screenLike, 0, 0, source.surface, columns, rows));
}

} // namespace
} // namespace gdi::testing
