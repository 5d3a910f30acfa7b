// Points, affine transforms and paths made of lines and Bézier curves, flattened
// into closed polygons for the rasteriser.
#pragma once

#include <vector>

#include "tools/artgen/fmath.h"

namespace artgen {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float length(Vec2 a) { return fm::sqrt(a.x * a.x + a.y * a.y); }

// x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f;
  float d = 0.0f, e = 1.0f, f = 0.0f;

  static Affine translate(float tx, float ty) { return {1.0f, 0.0f, tx, 0.0f, 1.0f, ty}; }
  static Affine scale(float sx, float sy) { return {sx, 0.0f, 0.0f, 0.0f, sy, 0.0f}; }
  static Affine rotate(float radians) {
    const float s = fm::sin(radians);
    const float co = fm::cos(radians);
    return {co, -s, 0.0f, s, co, 0.0f};
  }
  Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
  Affine inverse() const;
};

// (first then second): apply `first`, then `second`.
Affine then(const Affine& first, const Affine& second);

using Contour = std::vector<Vec2>;

class Path {
public:
  Path& moveTo(Vec2 p);
  Path& lineTo(Vec2 p);
  Path& quadTo(Vec2 control, Vec2 p);
  Path& cubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  Path& close();

  Path& addPolygon(const std::vector<Vec2>& points);
  Path& addRect(float x, float y, float w, float h);
  // `hole`: wound the other way, so inside another contour it cuts a hole.
  Path& addEllipse(float cx, float cy, float rx, float ry, bool hole = false);
  Path& addRing(float cx, float cy, float outer, float inner);
  // A star of `points` spikes between radius `inner` and `outer`.
  Path& addStar(float cx, float cy, int points, float outer, float inner, float rotation);

  // Closed polygons; unclosed contours count as closed.
  const std::vector<Contour>& contours() const { return contours_; }
  Path transformed(const Affine& t) const;
  bool empty() const { return contours_.empty(); }
  void append(const Path& other);

private:
  Vec2 current() const;
  std::vector<Contour> contours_;
};

} // namespace artgen
