/*
 * Turns paths into coverage per pixel, and coverage into paint or light. Edges are taken from the
 * contours, sampled on sub-scanlines and gathered into one row of coverage at a time; each pixel
 * reached is then handed to a callback, which is all that differs between filling a mask and
 * filling a raster. A mask can be filled several times and blurred before it is composited, and
 * compositing leaves it unchanged.
 */
#include "tools/artgen/mask.h"

#include <algorithm>

namespace artgen {
namespace {

constexpr int kSubScanlines = 8;

// dir keeps the way the contour ran before the ends were sorted: 1 for growing y, -1 for falling
// y. The winding count depends on it.
struct Edge {
  float x0, y0, x1, y1; // y0 < y1
  int dir;
};

struct Crossing {
  float x;
  int dir;
};

std::vector<Edge> edgesOf(const Path& path) {
  std::vector<Edge> edges;
  for (const Contour& c : path.contours()) {
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Vec2 a = c[i];
      const Vec2 b = c[(i + 1) % c.size()];
      // A horizontal edge crosses no sample line, and would make the division by y1 - y0 in
      // rasterise a division by zero.
      if (a.y == b.y) continue;
      if (a.y < b.y)
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      else
        edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  return edges;
}

// Adds `weight` times the part of each pixel of `row` that lies in [xa, xb).
void addSpan(std::vector<float>& row, float xa, float xb, float weight) {
  const float w = static_cast<float>(row.size());
  xa = fm::clamp(xa, 0.0f, w);
  xb = fm::clamp(xb, 0.0f, w);
  if (xb <= xa) return;
  const int ia = static_cast<int>(xa);
  const int ib = static_cast<int>(xb);
  if (ia == ib) {
    row[static_cast<std::size_t>(ia)] += (xb - xa) * weight;
    return;
  }
  // From 1.25 to 3.5, pixel 1 gets 0.75 of the weight, pixel 2 all of it and pixel 3 half.
  row[static_cast<std::size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * weight;
  for (int i = ia + 1; i < ib; ++i) row[static_cast<std::size_t>(i)] += weight;
  // After clamping, xb can equal the row's width, which puts ib one past the last pixel.
  if (ib < static_cast<int>(row.size()))
    row[static_cast<std::size_t>(ib)] += (xb - static_cast<float>(ib)) * weight;
}

// Calls f(x, y, coverage) for every pixel the path touches.
template <class F>
void rasterise(const Path& path, int width, int height, F&& f) {
  const std::vector<Edge> edges = edgesOf(path);
  if (edges.empty()) return;
  float minY = edges[0].y0;
  float maxY = edges[0].y1;
  for (const Edge& e : edges) {
    minY = fm::min(minY, e.y0);
    maxY = fm::max(maxY, e.y1);
  }
  const int yStart = std::max(0, static_cast<int>(fm::floor(minY)));
  const int yEnd = std::min(height, static_cast<int>(fm::floor(maxY)) + 1);
  std::vector<float> row(static_cast<std::size_t>(width));
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  constexpr float kWeight = 1.0f / static_cast<float>(kSubScanlines);
  for (int y = yStart; y < yEnd; ++y) {
    const float top = static_cast<float>(y);
    active.clear();
    for (const Edge& e : edges)
      if (e.y0 < top + 1.0f && e.y1 > top) active.push_back(&e);
    if (active.empty()) continue;
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSubScanlines; ++s) {
      // Samples sit in the middle of each sub-scanline: 0.0625, 0.1875 and so on up to 0.9375
      // below the row's top.
      const float sy = top + (static_cast<float>(s) + 0.5f) * kWeight;
      crossings.clear();
      for (const Edge* e : active) {
        // The range is half open, so a vertex shared by two edges running the same way counts
        // once, not twice.
        if (sy < e->y0 || sy >= e->y1) continue;
        const float t = (sy - e->y0) / (e->y1 - e->y0);
        crossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->dir});
      }
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      int winding = 0;
      // Filling continues while the winding is not zero: overlapping contours that run the same
      // way stay solid, while an inner one running the other way cuts a hole.
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].dir;
        if (winding != 0) addSpan(row, crossings[i].x, crossings[i + 1].x, kWeight);
      }
    }
    for (int x = 0; x < width; ++x) {
      const float c = row[static_cast<std::size_t>(x)];
      if (c > 0.0f) f(x, y, fm::min(c, 1.0f));
    }
  }
}

// Replaces each value by the mean of the 2 * radius + 1 values around it, using a running sum, so
// the cost does not grow with the radius. Places beyond the ends count as 0 but still divide, so
// values fade at the border. With radius 1, 0 0 3 0 0 becomes 0 1 1 1 0. Both vectors must have
// the same size, since they are swapped at the end.
void boxPass(std::vector<float>& line, std::vector<float>& scratch, int radius) {
  const int n = static_cast<int>(line.size());
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  float sum = 0.0f;
  for (int i = -radius; i <= radius; ++i)
    if (i >= 0 && i < n) sum += line[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    scratch[static_cast<std::size_t>(i)] = sum * inv;
    const int out = i - radius;
    const int in = i + radius + 1;
    if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
    if (in < n) sum += line[static_cast<std::size_t>(in)];
  }
  line.swap(scratch);
}

} // namespace

float Mask::bilinear(float x, float y) const {
  // floor, unlike a plain cast, rounds down below zero too: -0.25 falls in cell -1 with a fraction
  // of 0.75.
  const float fx = fm::floor(x);
  const float fy = fm::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = x - fx;
  const float ty = y - fy;
  const float top = fm::mix(get(ix, iy), get(ix + 1, iy), tx);
  const float bottom = fm::mix(get(ix, iy + 1), get(ix + 1, iy + 1), tx);
  return fm::mix(top, bottom, ty);
}

void fillPath(Mask& mask, const Path& path) {
  rasterise(path, mask.width(), mask.height(), [&](int x, int y, float c) {
    float& m = mask.at(x, y);
    // Union of two coverages: 0.5 over 0.5 gives 0.75, and values within 0 to 1 never leave that
    // range.
    m = m + c - m * c;
  });
}

void fillEach(Mask& mask, const Path& path) {
  for (const Contour& c : path.contours()) {
    // A separate path for each contour keeps opposite windings from cancelling where pieces
    // overlap.
    Path single;
    single.addPolygon(c);
    fillPath(mask, single);
  }
}

void fillPath(Raster& raster, const Path& path, Rgb color, float opacity) {
  rasterise(path, raster.width(), raster.height(),
            [&](int x, int y, float c) { raster.over(x, y, color, c * opacity); });
}

void blur(Mask& mask, int radius) {
  if (radius <= 0) return;
  const int w = mask.width();
  const int h = mask.height();
  std::vector<float> line;
  std::vector<float> scratch;
  line.resize(static_cast<std::size_t>(w));
  scratch.resize(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) line[static_cast<std::size_t>(x)] = mask.at(x, y);
    for (int pass = 0; pass < 3; ++pass) boxPass(line, scratch, radius);
    for (int x = 0; x < w; ++x) mask.at(x, y) = line[static_cast<std::size_t>(x)];
  }
  // boxPass takes its length from the vector, so both buffers must be resized before the columns
  // are blurred.
  line.resize(static_cast<std::size_t>(h));
  scratch.resize(static_cast<std::size_t>(h));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[static_cast<std::size_t>(y)] = mask.at(x, y);
    for (int pass = 0; pass < 3; ++pass) boxPass(line, scratch, radius);
    for (int y = 0; y < h; ++y) mask.at(x, y) = line[static_cast<std::size_t>(y)];
  }
}

void paint(Raster& raster, const Mask& mask, Rgb color, float opacity) {
  for (int y = 0; y < mask.height() && y < raster.height(); ++y)
    for (int x = 0; x < mask.width() && x < raster.width(); ++x) {
      const float m = mask.at(x, y);
      if (m > 0.0f) raster.over(x, y, color, m * opacity);
    }
}

void addLight(Raster& raster, const Mask& mask, Rgb color) {
  for (int y = 0; y < mask.height() && y < raster.height(); ++y)
    for (int x = 0; x < mask.width() && x < raster.width(); ++x) {
      const float m = mask.at(x, y);
      if (m > 0.0f) raster.at(x, y) += color * m;
    }
}

} // namespace artgen
