// Elementary functions built only from + - * / and exact library operations
// (floor, ldexp, frexp, sqrt), so that every machine computes the same bits.
// The system libm's sin, exp and pow are not bit-identical across versions.
#pragma once

#include <cmath>

namespace artgen::fm {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 6.28318530717959f;

float sin(float x);
float cos(float x);
float exp(float x);
float log(float x);
float pow(float base, float exponent);
float atan2(float y, float x);

inline float fl(int v) { return static_cast<float>(v); }
inline int ifloor(float x) { return static_cast<int>(std::floor(x)); }

inline float sqrt(float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }
inline float floor(float x) { return std::floor(x); }
inline float fract(float x) { return x - std::floor(x); }
inline float abs(float x) { return x < 0.0f ? -x : x; }
inline float min(float a, float b) { return a < b ? a : b; }
inline float max(float a, float b) { return a > b ? a : b; }
inline float clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline float clamp01(float x) { return clamp(x, 0.0f, 1.0f); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }

inline float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// 0 outside [a - w, b + w], 1 inside [a, b], smooth in between.
inline float band(float x, float a, float b, float w) {
  return smoothstep(a - w, a, x) * (1.0f - smoothstep(b, b + w, x));
}

} // namespace artgen::fm
