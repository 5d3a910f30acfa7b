/*
 * Checks the pixel scaler against two independent answers: the mapping that turns a tap into a
 * device pixel, and a plain reference loop. Each test numbers its source pixels, fills a padded
 * target with a marker value, draws, and compares every word of the target. A wrong pixel and a
 * write outside the rectangle therefore both show up as a mismatch. The second test also draws a
 * span of source rows and checks the rectangle reported for it.
 */
#include "platform/backend/scaling/nearest_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace backend {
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
  // Counting from 1 gives each source pixel its own value, so a neighbour picked by mistake cannot
  // pass.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint32_t>(i + 1);
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  // The pitch is counted in words here but passed to the scaler in bytes, hence the factor of 4 in
  // the call.
  const std::int32_t pitchWords = c.target.width + 3; // rows padded
  std::vector<std::uint32_t> target(static_cast<std::size_t>(pitchWords * c.target.height), kUntouched);

  scaleInto(source.data(), c.source, target.data(), static_cast<std::size_t>(pitchWords) * 4, c.where);

  for (std::int32_t y = 0; y < c.target.height; ++y) {
    for (std::int32_t x = 0; x < pitchWords; ++x) {
      const std::uint32_t got = target[static_cast<std::size_t>(y * pitchWords + x)];
      // In DoubledAndCentred, target (5, 4) lies (2, 2) inside the rectangle and maps to source
      // (1, 1), which is index 8 and value 9. Padding columns have no source pixel and must keep
      // the marker.
      const auto hit = x < c.target.width ? hostToDevice({x, y}, c.where, c.source) : std::nullopt;
      const std::uint32_t expected =
          hit ? source[static_cast<std::size_t>(hit->y * c.source.width + hit->x)] : kUntouched;
      ASSERT_EQ(got, expected) << "at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleIntoTest,
                         testing::Values(ScaleCase{"SameSize", {7, 5}, {7, 5}, {0, 0, 7, 5}},
                                         ScaleCase{"DoubledAndCentred", {7, 5}, {20, 14}, {3, 2, 14, 10}},
                                         ScaleCase{"Tripled", {4, 3}, {12, 9}, {0, 0, 12, 9}},
                                         ScaleCase{"ShrunkKeepingTheShape", {8, 6}, {10, 5}, {2, 1, 6, 4}},
                                         ScaleCase{"NotEvenly", {3, 3}, {8, 8}, {1, 1, 7, 5}},
                                         ScaleCase{"EmptyRectangle", {3, 3}, {4, 4}, {1, 1, 0, 2}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The fast loops against the plain one: every whole-number scale the wide
// stores handle differently (1 to 7), a device width that is not a multiple of
// four, and a shrunk placement, each drawn whole and by a span of rows.
struct KernelCase {
  const char* name;
  Size source;
  std::int32_t scale; // 0: shrunk into `shrunk`
  Rect shrunk;
  // Source rows, with bottom exclusive. The span may reach past the image: Scale7 starts at -4,
  // and Scale6 ends at 9 with only two rows.
  std::int32_t top;
  std::int32_t bottom;
};

class ScaleKernelTest : public testing::TestWithParam<KernelCase> {};

TEST_P(ScaleKernelTest, DrawsWhatThePlainLoopDrawsAndOnlyTheRowsAsked) {
  const KernelCase& c = GetParam();
  const Rect where = c.scale > 0 ? Rect{3, 2, c.source.width * c.scale, c.source.height * c.scale} : c.shrunk;
  // The spare words on both sides of the rectangle catch a wide store that runs over the end of a
  // row.
  const std::int32_t pitchWords = where.x + where.width + 5;
  const std::int32_t rows = where.y + where.height + 2;
  std::vector<std::uint32_t> source(static_cast<std::size_t>(c.source.width * c.source.height));
  // The three low bytes of pixel n are n, 2n and 3n, so swapped channels show as well as misplaced
  // pixels. The largest source has 48 pixels, and 3 * 48 = 144 still fits in a byte.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  const std::size_t pitch = static_cast<std::size_t>(pitchWords) * 4;
  std::vector<std::uint32_t> expected(static_cast<std::size_t>(pitchWords * rows), kUntouched);
  std::vector<std::uint32_t> whole = expected;
  std::vector<std::uint32_t> part = expected;
  scaleIntoReference(source.data(), c.source, expected.data(), pitch, where);

  scaleInto(source.data(), c.source, whole.data(), pitch, where);
  ASSERT_EQ(whole, expected);

  const Rect drawn = scaleRowsInto(source.data(), c.source, part.data(), pitch, where, c.top, c.bottom);
  // An empty span, as in NoRows, reports height 0, and its x and width are left unchecked.
  if (drawn.height > 0) {
    EXPECT_EQ(drawn.x, where.x);
    EXPECT_EQ(drawn.width, where.width);
  }
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::int32_t inside = y - where.y;
    // A target row is due when the source row it samples lies in the span. In Scale3, rows 2 to 3
    // of 4 fill inside rows 6 to 11 of 12, which are target rows 8 to 13. The test for inside >= 0
    // is needed because division rounds toward zero, so -1 * 4 / 12 would count as source row 0.
    const bool shows = inside >= 0 && inside < where.height && inside * c.source.height / where.height >= c.top &&
                       inside * c.source.height / where.height < c.bottom;
    EXPECT_EQ(shows, y >= drawn.y && y < drawn.y + drawn.height) << "row " << y;
    for (std::int32_t x = 0; x < pitchWords; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * pitchWords + x);
      ASSERT_EQ(part[i], shows ? expected[i] : kUntouched) << "at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleKernelTest,
    testing::Values(KernelCase{"Scale1", {9, 4}, 1, {}, 1, 3}, KernelCase{"Scale2", {9, 4}, 2, {}, 0, 4},
                    KernelCase{"Scale3", {9, 4}, 3, {}, 2, 4}, KernelCase{"Scale4", {5, 3}, 4, {}, 0, 1},
                    KernelCase{"Scale5", {5, 3}, 5, {}, 1, 2}, KernelCase{"Scale6", {1, 2}, 6, {}, 1, 9},
                    KernelCase{"Scale7", {6, 3}, 7, {}, -4, 2},
                    KernelCase{"Shrunk", {8, 6}, 0, {2, 1, 6, 4}, 1, 4},
                    KernelCase{"NoRows", {4, 4}, 2, {}, 3, 3}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace backend
