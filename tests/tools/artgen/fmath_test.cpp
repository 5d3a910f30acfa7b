#include "tools/artgen/fmath.h"

#include <cmath>

#include <gtest/gtest.h>

namespace artgen {
namespace {

// The portable functions stand in for libm's: they must agree with it closely
// over the ranges the drawings use.
TEST(ArtgenMath, AgreesWithTheLibrary) {
  for (float x = -40.0f; x <= 40.0f; x += 0.173f) {
    EXPECT_NEAR(fm::sin(x), std::sin(x), 2e-6f) << x;
    EXPECT_NEAR(fm::cos(x), std::cos(x), 2e-6f) << x;
  }
  for (float x = -30.0f; x <= 30.0f; x += 0.137f) EXPECT_NEAR(fm::exp(x) / std::exp(x), 1.0f, 2e-6f) << x;
  for (float x = 1e-4f; x <= 1e4f; x *= 1.37f) EXPECT_NEAR(fm::log(x), std::log(x), 3e-6f) << x;
  for (float b = 0.01f; b <= 10.0f; b *= 1.7f)
    for (float e = -3.0f; e <= 3.0f; e += 0.37f)
      EXPECT_NEAR(fm::pow(b, e) / std::pow(b, e), 1.0f, 1e-5f) << b << "^" << e;
  for (float y = -5.0f; y <= 5.0f; y += 0.41f)
    for (float x = -5.0f; x <= 5.0f; x += 0.43f)
      EXPECT_NEAR(fm::atan2(y, x), std::atan2(y, x), 2e-6f) << y << "," << x;
}

TEST(ArtgenMath, EdgeValues) {
  EXPECT_EQ(fm::atan2(0.0f, 0.0f), 0.0f);
  EXPECT_NEAR(fm::atan2(1.0f, 0.0f), fm::kPi / 2.0f, 1e-6f);
  EXPECT_NEAR(fm::atan2(0.0f, -1.0f), fm::kPi, 1e-6f);
  EXPECT_EQ(fm::pow(0.0f, 2.0f), 0.0f);
  EXPECT_EQ(fm::exp(-200.0f), fm::exp(-87.0f)); // clamped, not a denormal or a trap
  EXPECT_GT(fm::exp(-200.0f), 0.0f);
  EXPECT_EQ(fm::sqrt(-1.0f), 0.0f);
}

} // namespace
} // namespace artgen
