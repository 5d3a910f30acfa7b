/*
 * Checks scaleInto pixel by pixel against hostToDevice, the mapping from a place on the host to a
 * source pixel, so that what is shown and what a tap hits agree. One parameterised test runs over
 * a list of sizes and compares every word of the target, row padding included.
 */
#include "platform/backend/sdl/sdl_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace backend::sdl {
namespace {

struct ScaleCase {
  const char* name;
  Size source;
  Size target;
  Rect where;
};

class ScaleIntoTest : public testing::TestWithParam<ScaleCase> {};

// Every pixel inside `where` shows the source pixel a tap there would hit;
// every pixel outside it, and the padding at the end of each row, is untouched.
TEST_P(ScaleIntoTest, ShowsThePixelATapWouldHitAndTouchesNothingElse) {
  const ScaleCase& c = GetParam();
  std::vector<std::uint32_t> source(static_cast<std::size_t>(c.source.width * c.source.height));
  // Numbering from 1 makes each source pixel recognisable: a 7 by 5 source holds 1 to 35.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint32_t>(i + 1);
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  const std::int32_t pitchWords = c.target.width + 3; // rows padded
  std::vector<std::uint32_t> target(static_cast<std::size_t>(pitchWords * c.target.height), kUntouched);

  // The pitch goes in as bytes: a target 20 wide has rows of 23 words, which is 92 bytes.
  scaleInto(source.data(), c.source, target.data(), static_cast<std::size_t>(pitchWords) * 4, c.where);

  for (std::int32_t y = 0; y < c.target.height; ++y) {
    for (std::int32_t x = 0; x < pitchWords; ++x) {
      const std::uint32_t got = target[static_cast<std::size_t>(y * pitchWords + x)];
      // Columns past the target's width are padding and must stay untouched, so the mapping is not
      // asked about them.
      const auto hit = x < c.target.width ? hostToDevice({x, y}, c.where, c.source) : std::nullopt;
      const std::uint32_t expected =
          hit ? source[static_cast<std::size_t>(hit->y * c.source.width + hit->x)] : kUntouched;
      ASSERT_EQ(got, expected) << "at (" << x << ", " << y << ")";
    }
  }
}

// The cases cover whole and uneven factors and shrinking. The last rectangle has width 0, so the
// entire target must stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleIntoTest,
    testing::Values(ScaleCase{"SameSize", {7, 5}, {7, 5}, {0, 0, 7, 5}},
                    ScaleCase{"DoubledAndCentred", {7, 5}, {20, 14}, {3, 2, 14, 10}},
                    ScaleCase{"Tripled", {4, 3}, {12, 9}, {0, 0, 12, 9}},
                    ScaleCase{"ShrunkKeepingTheShape", {8, 6}, {10, 5}, {2, 1, 6, 4}},
                    ScaleCase{"NotEvenly", {3, 3}, {8, 8}, {1, 1, 7, 5}},
                    ScaleCase{"EmptyRectangle", {3, 3}, {4, 4}, {1, 1, 0, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace backend::sdl
