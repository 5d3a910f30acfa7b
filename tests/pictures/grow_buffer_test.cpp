/*
 * Checks a byte buffer that grows by a fixed step rather than by doubling. The tests append rows
 * or short runs of bytes and watch the capacity, the used count and the data pointer, including
 * what stays unchanged when growth is refused.
 */
#include "pictures/grow_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Appends `rows` rows of `rowBytes` bytes and counts the growths.
int growthsFor(std::int32_t rowBytes, std::int32_t rows) {
  cGrowBuffer buffer;
  const std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 7);
  int growths = 0;
  // Remembers the last capacity seen, so a change after an append counts as one growth and its
  // size can be checked.
  std::int32_t capacity = buffer.capacity;
  for (std::int32_t i = 0; i < rows; ++i) {
    EXPECT_TRUE(buffer.append(row.data(), rowBytes));
    if (buffer.capacity != capacity) {
      EXPECT_EQ(buffer.capacity - capacity, 230400) << "growth is linear";
      capacity = buffer.capacity;
      ++growths;
    }
  }
  EXPECT_EQ(buffer.used, rowBytes * rows);
  return growths;
}

TEST(GrowBufferTest, StartsEmptyWithAStepOfOneScreenPicture) {
  cGrowBuffer buffer;
  EXPECT_EQ(buffer.capacity, 0);
  EXPECT_EQ(buffer.growStep, 230400);
  EXPECT_EQ(buffer.used, 0);
}

TEST(GrowBufferTest, GrowsOneStepAtATimeAndAnExactFitNeedsNoMore) {
  // 720 bytes times 320 rows is 230400, exactly one step. One row more makes 231120 and needs a
  // second step, while 1938 times 320 is 620160 and needs three.
  EXPECT_EQ(growthsFor(240 * 3, 320), 1) << "the last row fills the block to the byte";
  EXPECT_EQ(growthsFor(240 * 3, 131), 1);
  EXPECT_EQ(growthsFor(646 * 3, 320), 3);
  EXPECT_EQ(growthsFor(240 * 3, 321), 2);
}

TEST(GrowBufferTest, KeepsTheBytesInOrderAcrossGrowths) {
  cGrowBuffer buffer;
  // A tiny step forces growth in mid-sequence: 3 bytes fit in 4, and 7 need a capacity of 8.
  buffer.growStep = 4;
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(buffer.append(bytes, 3));
  ASSERT_TRUE(buffer.append(bytes + 3, 4));
  EXPECT_EQ(buffer.capacity, 8);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.data, buffer.data + buffer.used),
            std::vector<std::uint8_t>(bytes, bytes + 7));
}

TEST(GrowBufferTest, ABlockThatCannotGrowAddsNothingAndStaysAsItWas) {
  cGrowBuffer buffer;
  const std::uint8_t bytes[] = {9, 8, 7};
  ASSERT_TRUE(buffer.append(bytes, 3));
  std::uint8_t* const block = buffer.data;

  // Past what a signed 32-bit size can count: refused before any allocation.
  buffer.growStep = std::numeric_limits<std::int32_t>::max();
  EXPECT_FALSE(buffer.grow());
  const std::vector<std::uint8_t> more(230400, 1);
  // The 3 bytes already held plus 230400 exceed the capacity, so this append has to grow and meets
  // the same refusal.
  EXPECT_FALSE(buffer.append(more.data(), 230400));
  EXPECT_EQ(buffer.data, block);
  EXPECT_EQ(buffer.capacity, 230400);
  EXPECT_EQ(buffer.used, 3);
  EXPECT_EQ(buffer.data[0], 9);

  // A negative length is refused and must not move the used count backwards.
  EXPECT_FALSE(buffer.append(bytes, -1));
  EXPECT_EQ(buffer.used, 3);
}

} // namespace
