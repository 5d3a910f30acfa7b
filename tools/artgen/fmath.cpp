#include "tools/artgen/fmath.h"

#include <bit>
#include <cstdint>

namespace artgen::fm {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;

// 2^k for k in the normal range of doubles, exactly.
double powerOfTwo(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

// sin on [-pi/2, pi/2] by its Taylor series; the error stays below 4e-8.
double sinReduced(double r) {
  const double r2 = r * r;
  double term = r;
  double sum = r;
  for (int n = 1; n <= 6; ++n) {
    term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

// atan on [0, 2 - sqrt 3] by its Taylor series.
double atanSmall(double a) {
  const double a2 = a * a;
  double power = a;
  double sum = 0.0;
  for (int n = 0; n < 8; ++n) {
    sum += ((n % 2 == 0) ? power : -power) / static_cast<double>(2 * n + 1);
    power *= a2;
  }
  return sum;
}

// atan on [0, 1].
double atanUnit(double a) {
  constexpr double kTan15 = 0.26794919243112270; // 2 - sqrt 3
  constexpr double kInvSqrt3 = 0.57735026918962576;
  if (a <= kTan15) return atanSmall(a);
  return kPiD / 6.0 + atanSmall((a - kInvSqrt3) / (1.0 + a * kInvSqrt3));
}

} // namespace

float sin(float x) {
  const double turns = std::floor(static_cast<double>(x) / (2.0 * kPiD) + 0.5);
  double r = static_cast<double>(x) - turns * 2.0 * kPiD; // [-pi, pi]
  if (r > kPiD / 2.0) r = kPiD - r;
  if (r < -kPiD / 2.0) r = -kPiD - r;
  return static_cast<float>(sinReduced(r));
}

float cos(float x) { return sin(x + kPi / 2.0f); }

float exp(float x) {
  const double xd = static_cast<double>(clamp(x, -87.0f, 88.0f));
  const double k = std::floor(xd / kLn2 + 0.5);
  const double r = xd - k * kLn2; // |r| <= ln2 / 2
  // e^r by its Taylor series to r^8 (Horner's rule); the error stays below 1e-9
  // for |r| <= ln2 / 2.
  constexpr double kInverseFactorial[] = {1.0,         1.0,         1.0 / 2.0,    1.0 / 6.0,    1.0 / 24.0,
                                          1.0 / 120.0, 1.0 / 720.0, 1.0 / 5040.0, 1.0 / 40320.0};
  double sum = kInverseFactorial[8];
  for (int n = 7; n >= 0; --n) sum = kInverseFactorial[n] + sum * r;
  return static_cast<float>(sum * powerOfTwo(static_cast<int>(k)));
}

float log(float x) {
  if (x <= 0.0f) return -88.0f;
  // x = m 2^e with m in [1, 2), read straight from the double's bits.
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(x));
  int e = static_cast<int>((bits >> 52) & 0x7ffU) - 1023;
  double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m > 1.41421356237309505) {
    m *= 0.5;
    e += 1;
  }
  // log m = 2 atanh t, t = (m - 1) / (m + 1), |t| <= 0.172: the odd series to t^13.
  const double t = (m - 1.0) / (m + 1.0);
  const double t2 = t * t;
  constexpr double kInverseOdd[] = {1.0, 1.0 / 3.0, 1.0 / 5.0, 1.0 / 7.0, 1.0 / 9.0, 1.0 / 11.0, 1.0 / 13.0};
  double sum = kInverseOdd[6];
  for (int n = 5; n >= 0; --n) sum = kInverseOdd[n] + sum * t2;
  sum *= t;
  return static_cast<float>(2.0 * sum + e * kLn2);
}

float pow(float base, float exponent) {
  if (base <= 0.0f) return 0.0f;
  return exp(exponent * log(base));
}

float atan2(float y, float x) {
  const double ax = std::fabs(static_cast<double>(x));
  const double ay = std::fabs(static_cast<double>(y));
  if (ax == 0.0 && ay == 0.0) return 0.0f;
  double angle = ay <= ax ? atanUnit(ay / ax) : kPiD / 2.0 - atanUnit(ax / ay);
  if (x < 0.0f) angle = kPiD - angle;
  if (y < 0.0f) angle = -angle;
  return static_cast<float>(angle);
}

} // namespace artgen::fm
