// The blend rule of the tint pass, and the fast pass held to the pixel-by-pixel
// reference over every byte value and level.

#include "effects/tint_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Pins down the blend rule with hand-computed pixels, then holds the fast pass to the reference
// pass on whole buffers. A pixel is blended only if at least one of its bytes is above the
// threshold; each channel then becomes colour * (256 - level) / 256 + pixel * level / 256, both
// terms truncated. Both passes work in place on rows of blue, green, red bytes padded to a
// multiple of four, and must leave the padding alone. The reference is itself checked against the
// formula, so agreement with it ties the fast pass to the rule.
struct Bgr {
  std::uint8_t b, g, r;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};

Bgr tintOne(Bgr pixel, std::int32_t threshold, std::int32_t level, gdi::Colour colour, bool fast) {
  // One pixel fills three bytes of a four-byte row; the fourth holds a value that shows any write
  // past the pixel.
  std::array<std::uint8_t, 4> row{pixel.b, pixel.g, pixel.r, 0xEE};
  (fast ? tintPass : tintPassReference)(row.data(), 1, 1, threshold, level, colour);
  EXPECT_EQ(row[3], 0xEE) << "filler byte changed";
  return {row[0], row[1], row[2]};
}

constexpr gdi::Colour kBlack = 0x000000;
// The smallest nonzero colour. Its term is 1 * 256 / 256 = 1 at level 0, but 1 * 255 / 256 = 0 at
// level 1 and stays 0 above that.
constexpr gdi::Colour kNearBlack = 0x010101;

// No byte of a black pixel is above 0, so it is skipped whatever the colour; otherwise white at
// level 0 would turn it fully white.
TEST(TintRule, BlackIsNeverChangedAtThresholdZero) {
  for (const gdi::Colour colour : {kBlack, kNearBlack, gdi::Colour{0xFFFFFF}, gdi::Colour{0x123456}}) {
    for (std::int32_t level : {0, 1, 128, 255}) {
      for (const bool fast : {false, true}) {
        EXPECT_EQ(tintOne({0, 0, 0}, 0, level, colour, fast), (Bgr{0, 0, 0}))
            << "colour " << colour << " level " << level;
      }
    }
  }
}

TEST(TintRule, LevelTwoFiftyFiveKeepsTwoFiftyFiveSixthsOfEachChannel) {
  for (const bool fast : {false, true}) {
    // 1 * 255 / 256 truncates to 0, 128 gives 127 and 255 gives 254, so even the highest level
    // darkens a lit channel by one.
    EXPECT_EQ(tintOne({1, 128, 255}, 0, 255, kBlack, fast), (Bgr{0, 127, 254}));
    EXPECT_EQ(tintOne({255, 1, 128}, 0, 255, kBlack, fast), (Bgr{254, 0, 127}));
  }
}

TEST(TintRule, NearBlackAtLevelZeroMakesEveryLitPixelOneOneOne) {
  for (const bool fast : {false, true}) {
    // One lit byte is enough for all three channels to be blended, including the two that are 0.
    EXPECT_EQ(tintOne({0, 0, 1}, 0, 0, kNearBlack, fast), (Bgr{1, 1, 1}));
    EXPECT_EQ(tintOne({200, 17, 255}, 0, 0, kNearBlack, fast), (Bgr{1, 1, 1}));
    EXPECT_EQ(tintOne({0, 0, 0}, 0, 0, kNearBlack, fast), (Bgr{0, 0, 0}));
  }
}

TEST(TintRule, NearBlackAddsNothingFromLevelOne) {
  for (std::int32_t level = 1; level <= 255; ++level) {
    const Bgr pixel{37, 200, 255};
    EXPECT_EQ(tintOne(pixel, 0, level, kNearBlack, true), tintOne(pixel, 0, level, kBlack, true))
        << "level " << level;
  }
}

TEST(TintRule, ColourTermAndPixelTermAreTruncatedApart) {
  // Colour (red 255, green 128, blue 3) at level 100: terms 155, 78, 1.
  const gdi::Colour colour = gdi::rgb(255, 128, 3);
  // Blue shows the difference: 3 * 156 / 256 and 3 * 100 / 256 each truncate to 1 and give 2,
  // while one division of the sum, 768 / 256, would give 3.
  for (const bool fast : {false, true}) {
    // 100 * 100 / 256 = 39, 255 * 100 / 256 = 99, 3 * 100 / 256 = 1.
    EXPECT_EQ(tintOne({3, 255, 100}, 0, 100, colour, fast), (Bgr{1 + 1, 78 + 99, 155 + 39}));
  }
}

TEST(TintRule, ThresholdLeavesDarkPixelsAlone) {
  const gdi::Colour colour = gdi::rgb(250, 250, 250);
  for (const bool fast : {false, true}) {
    // All three bytes at or below 40: untouched. One byte above: blended.
    EXPECT_EQ(tintOne({40, 10, 0}, 40, 128, colour, fast), (Bgr{40, 10, 0}));
    // 41 * 128 / 256 = 20 and 10 * 128 / 256 = 5, on top of 250 * 128 / 256 = 125. The channels at
    // or below 40 are blended too, since the threshold decides for the pixel as a whole.
    EXPECT_EQ(tintOne({41, 10, 0}, 40, 128, colour, fast), (Bgr{125 + 20, 125 + 5, 125}));
    // A negative threshold processes black too.
    EXPECT_EQ(tintOne({0, 0, 0}, -1, 128, colour, fast), (Bgr{125, 125, 125}));
    // No byte can be above 255.
    EXPECT_EQ(tintOne({255, 255, 255}, 255, 0, colour, fast), (Bgr{255, 255, 255}));
  }
}

TEST(TintPass, LeavesEveryRowsFillerBytesAlone) {
  // 5 pixels: 15 bytes of a 16-byte row; 13 pixels: 39 of 40.
  for (const std::int32_t width : {5, 13, 17, 240}) {
    const std::int32_t stride = tintRowStride(width);
    const std::int32_t rows = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride * rows), 0xC8);
    for (const bool fast : {false, true}) {
      // The passes overwrite their input, so each one gets a fresh copy.
      std::vector<std::uint8_t> copy = pixels;
      (fast ? tintPass : tintPassReference)(copy.data(), width, rows, 0, 128, kBlack);
      for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t i = 0; i < stride; ++i) {
          // Pixels and filler both start at 200. A blended byte becomes 200 * 128 / 256 = 100, so
          // a filler byte treated as a pixel would stand out.
          const std::uint8_t expected = i < 3 * width ? 100 : 0xC8;
          ASSERT_EQ(copy[static_cast<std::size_t>(r * stride + i)], expected)
              << "width " << width << " row " << r << " byte " << i;
        }
      }
    }
  }
}

TEST(TintPass, RowStrideIsThreeBytesAPixelRoundedUpToFour) {
  EXPECT_EQ(tintRowStride(240), 720);
  EXPECT_EQ(tintRowStride(5), 16);
  EXPECT_EQ(tintRowStride(1), 4);
  EXPECT_EQ(tintRowStride(648), 1944);
}

TEST(TintPass, MatchesTheReferenceForEveryByteLevelAndColour) {
  // 103 pixels a row (not a whole number of 16-pixel blocks), 9 rows: every
  // byte value in every channel, with black and near-threshold pixels mixed in.
  const std::int32_t width = 103;
  const std::int32_t rows = 9;
  const std::int32_t stride = tintRowStride(width);
  std::vector<std::uint8_t> source(static_cast<std::size_t>(stride * rows));
  // A fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // 7 shares no factor with 256, so the bytes go through all 256 values before they repeat.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::int32_t p = 0; p < width * rows; p += 5) {
    // p counts pixels without the filler, so row and column are worked out separately: p = 105 is
    // row 1, column 2, at byte 312 + 6.
    std::uint8_t* px = source.data() + (p / width) * stride + (p % width) * 3;
    // Values from 0 to 2 lie right around the thresholds 0, 1 and 2, where a wrong comparison
    // would show.
    const std::uint8_t dark = static_cast<std::uint8_t>(random() % 3);
    px[0] = px[1] = dark;
    px[2] = static_cast<std::uint8_t>(random() % 2);
  }
  const gdi::Colour colours[] = {kBlack, kNearBlack, gdi::rgb(255, 255, 255), gdi::rgb(200, 7, 90)};
  const std::int32_t thresholds[] = {-1, 0, 1, 2, 100};
  std::vector<std::uint8_t> fast(source.size());
  std::vector<std::uint8_t> reference(source.size());
  for (std::int32_t level = 0; level <= 255; ++level) {
    for (const gdi::Colour colour : colours) {
      for (const std::int32_t threshold : thresholds) {
        fast = source;
        reference = source;
        tintPass(fast.data(), width, rows, threshold, level, colour);
        tintPassReference(reference.data(), width, rows, threshold, level, colour);
        // Compares the whole buffers, filler bytes included.
        ASSERT_EQ(fast, reference) << "level " << level << " colour " << colour << " threshold " << threshold;
      }
    }
  }
}

TEST(TintPass, ReferenceFollowsTheFormulaForEveryByteAndLevel) {
  // One channel value per pixel position, in all three channels.
  for (std::int32_t level = 0; level <= 255; ++level) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(tintRowStride(256)));
    for (std::int32_t v = 0; v < 256; ++v) {
      row[3 * v] = row[3 * v + 1] = row[3 * v + 2] = static_cast<std::uint8_t>(v);
    }
    const gdi::Colour colour = gdi::rgb(30, 60, 90);
    // Threshold -1 lets the pixel of value 0 be blended as well, so the formula holds for all 256
    // positions.
    tintPassReference(row.data(), 256, 1, -1, level, colour);
    for (std::int32_t v = 0; v < 256; ++v) {
      // Blue comes first in memory and has the colour value 90. For v = 200 at level 100 that is
      // 90 * 156 / 256 = 54 plus 200 * 100 / 256 = 78, so 132.
      ASSERT_EQ(row[3 * v], 90 * (256 - level) / 256 + v * level / 256);
      ASSERT_EQ(row[3 * v + 1], 60 * (256 - level) / 256 + v * level / 256);
      ASSERT_EQ(row[3 * v + 2], 30 * (256 - level) / 256 + v * level / 256);
    }
  }
}

TEST(TintPass, EmptyOrNullPixelsAreLeftAlone) {
  // The size is a full surface, so the null pointer itself has to stop the pass before the first
  // read.
  tintPass(nullptr, 240, 320, 0, 10, kBlack);
  // Eight bytes are one padded row of two pixels. Blending at level 10 would turn each 9 into 0,
  // so the final comparison would reveal any pixel processed.
  std::array<std::uint8_t, 8> row{9, 9, 9, 9, 9, 9, 9, 9};
  tintPass(row.data(), 0, 1, 0, 10, kBlack);
  tintPass(row.data(), 2, 0, 0, 10, kBlack);
  tintPass(row.data(), -4, 1, 0, 10, kBlack);
  EXPECT_EQ(row, (std::array<std::uint8_t, 8>{9, 9, 9, 9, 9, 9, 9, 9}));
}

} // namespace
