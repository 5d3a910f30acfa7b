/*
 * Turns drawing calls into lists of points. Curves are cut into straight pieces as they are added,
 * so a path stores nothing but contours of points. Lines and curves extend the last contour, so a
 * curve needs a moveTo or lineTo before it to have a start point. Maps are combined with then()
 * and applied to a copy of the path by transformed().
 */
#include "tools/artgen/geometry.h"

#include <utility>

namespace artgen {
namespace {

// Pieces per curve, from its size: about one per two pixels, at least 4.
int curveSteps(float extent) { return static_cast<int>(fm::clamp(extent * 0.5f, 4.0f, 64.0f)); }

} // namespace

// Divides the adjugate by the determinant, then picks the offset that sends (c, f) back to zero,
// so r.a to r.e must be set first. With a = e = 2 and c = 10, r.a is 0.5 and r.c is -5. A singular
// map yields zero coefficients, not infinities.
Affine Affine::inverse() const {
  const float det = a * e - b * d;
  const float inv = det != 0.0f ? 1.0f / det : 0.0f;
  Affine r;
  r.a = e * inv;
  r.b = -b * inv;
  r.d = -d * inv;
  r.e = a * inv;
  r.c = -(r.a * c + r.b * f);
  r.f = -(r.d * c + r.e * f);
  return r;
}

// The matrix product second × first: moving by 10 and then doubling gives c = 20, the other order
// 10.
Affine then(const Affine& first, const Affine& second) {
  Affine r;
  r.a = second.a * first.a + second.b * first.d;
  r.b = second.a * first.b + second.b * first.e;
  r.c = second.a * first.c + second.b * first.f + second.c;
  r.d = second.d * first.a + second.e * first.d;
  r.e = second.d * first.b + second.e * first.e;
  r.f = second.d * first.c + second.e * first.f + second.f;
  return r;
}

Vec2 Path::current() const {
  if (contours_.empty() || contours_.back().empty()) return {};
  return contours_.back().back();
}

Path& Path::moveTo(Vec2 p) {
  contours_.push_back({p});
  return *this;
}

Path& Path::lineTo(Vec2 p) {
  if (contours_.empty()) return moveTo(p);
  contours_.back().push_back(p);
  return *this;
}

Path& Path::quadTo(Vec2 control, Vec2 p) {
  const Vec2 p0 = current();
  // The control polygon is never shorter than the curve, so it bounds the length: 60 pixels give
  // 30 pieces. The loop starts at 1 because p0 is already stored.
  const int steps = curveSteps(length(control - p0) + length(p - control));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    lineTo(lerp(lerp(p0, control, t), lerp(control, p, t), t));
  }
  return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  const Vec2 p0 = current();
  const int steps = curveSteps(length(c1 - p0) + length(c2 - c1) + length(p - c2));
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const Vec2 a = lerp(p0, c1, t);
    const Vec2 b = lerp(c1, c2, t);
    const Vec2 c = lerp(c2, p, t);
    lineTo(lerp(lerp(a, b, t), lerp(b, c, t), t));
  }
  return *this;
}

// Starts an empty contour, so the next lineTo opens a new shape; the first point is not repeated.
Path& Path::close() {
  contours_.emplace_back();
  return *this;
}

Path& Path::addPolygon(const std::vector<Vec2>& points) {
  contours_.push_back(points);
  return *this;
}

Path& Path::addRect(float x, float y, float w, float h) {
  return addPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::addEllipse(float cx, float cy, float rx, float ry, bool hole) {
  const int steps = static_cast<int>(fm::clamp((rx + ry) * 1.5f, 12.0f, 160.0f));
  Contour c;
  c.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    const float a = (hole ? -fm::kTau : fm::kTau) * static_cast<float>(i) / static_cast<float>(steps);
    c.push_back({cx + rx * fm::cos(a), cy + ry * fm::sin(a)});
  }
  contours_.push_back(std::move(c));
  return *this;
}

Path& Path::addRing(float cx, float cy, float outer, float inner) {
  addEllipse(cx, cy, outer, outer);
  return addEllipse(cx, cy, inner, inner, true);
}

Path& Path::addStar(float cx, float cy, int points, float outer, float inner, float rotation) {
  Contour c;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate: 5 points give 10 vertices, 36 degrees apart. At rotation 0 the
    // first tip points up.
    const float a = rotation + fm::kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    c.push_back({cx + r * fm::sin(a), cy - r * fm::cos(a)});
  }
  contours_.push_back(std::move(c));
  return *this;
}

Path Path::transformed(const Affine& t) const {
  Path out;
  for (const Contour& c : contours_) {
    Contour m;
    m.reserve(c.size());
    for (Vec2 p : c) m.push_back(t(p));
    out.contours_.push_back(std::move(m));
  }
  return out;
}

void Path::append(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
}

} // namespace artgen
