// Linear-ish RGB in floats (1 is full white, more is allowed until the raster is
// turned into bytes), and colour gradients.
#pragma once

#include <initializer_list>
#include <vector>

#include "tools/artgen/fmath.h"

namespace artgen {

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(float s, Rgb a) { return a * s; }
inline Rgb& operator+=(Rgb& a, Rgb b) { return a = a + b; }
inline Rgb& operator*=(Rgb& a, float s) { return a = a * s; }

// t is not clamped: values outside 0 to 1 run past a or b, and channels can go negative.
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A colour from 0xRRGGBB.
inline Rgb hex(unsigned v) {
  // Bytes are only divided by 255, with no gamma step, so 0x80 becomes about 0.502; bits above the
  // low 24 are ignored.
  return {static_cast<float>((v >> 16) & 0xffU) / 255.0f, static_cast<float>((v >> 8) & 0xffU) / 255.0f,
          static_cast<float>(v & 0xffU) / 255.0f};
}

// Piecewise-linear colour ramp over [0, 1].
class Gradient {
public:
  struct Stop {
    float at;
    Rgb color;
  };
  // Needs at least one stop, since lookup reads the front and back unchecked, and stops in
  // ascending order, since nothing sorts them.
  Gradient(std::initializer_list<Stop> stops) : stops_(stops) {}

  // Blends between the first stop at or past t and the one before it; beyond the ends the end
  // colours hold. Between stops at 0.2 and 0.6, t = 0.3 takes a quarter of the second colour. Two
  // stops at one position make a hard step.
  Rgb operator()(float t) const {
    if (t <= stops_.front().at) return stops_.front().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
      if (t <= stops_[i].at) {
        const float span = stops_[i].at - stops_[i - 1].at;
        return mix(stops_[i - 1].color, stops_[i].color, span > 0.0f ? (t - stops_[i - 1].at) / span : 1.0f);
      }
    }
    return stops_.back().color;
  }

private:
  std::vector<Stop> stops_;
};

} // namespace artgen
