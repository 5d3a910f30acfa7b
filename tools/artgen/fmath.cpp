#include "tools/artgen/fmath.h"

namespace artgen::fm {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;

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
  constexpr double kTan15 = 0.26794919243112270;  // 2 - sqrt 3
  constexpr double kInvSqrt3 = 0.57735026918962576;
  if (a <= kTan15) return atanSmall(a);
  return kPiD / 6.0 + atanSmall((a - kInvSqrt3) / (1.0 + a * kInvSqrt3));
}

}  // namespace

float sin(float x) {
  const double turns = std::floor(static_cast<double>(x) / (2.0 * kPiD) + 0.5);
  double r = static_cast<double>(x) - turns * 2.0 * kPiD;  // [-pi, pi]
  if (r > kPiD / 2.0) r = kPiD - r;
  if (r < -kPiD / 2.0) r = -kPiD - r;
  return static_cast<float>(sinReduced(r));
}

float cos(float x) { return sin(x + kPi / 2.0f); }

float exp(float x) {
  const double xd = static_cast<double>(clamp(x, -87.0f, 88.0f));
  const double k = std::floor(xd / kLn2 + 0.5);
  const double r = xd - k * kLn2;  // |r| <= ln2 / 2
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 11; ++n) {
    term *= r / static_cast<double>(n);
    sum += term;
  }
  return static_cast<float>(std::ldexp(sum, static_cast<int>(k)));
}

float log(float x) {
  if (x <= 0.0f) return -88.0f;
  int e = 0;
  double m = std::frexp(static_cast<double>(x), &e);  // [0.5, 1)
  m *= 2.0;
  e -= 1;
  if (m > 1.41421356237309505) {
    m *= 0.5;
    e += 1;
  }
  const double t = (m - 1.0) / (m + 1.0);
  const double t2 = t * t;
  double power = t;
  double sum = 0.0;
  for (int n = 0; n < 7; ++n) {
    sum += power / static_cast<double>(2 * n + 1);
    power *= t2;
  }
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

}  // namespace artgen::fm
