/*
 * The constructor does all the work that does not depend on time: it files each lettering pixel
 * under its nearest seed, marks the cracks, and gives each shard a centre, a velocity, a spin and
 * bounds. Rendering then only reads that state and works out the pieces directly for the time
 * asked, so frames can be drawn in any order. The cell numbers index the shard list, so the two
 * must stay in step.
 */
#include "tools/artgen/shatter.h"

#include <algorithm>

#include "tools/artgen/random.h"

namespace artgen {

// Needs at least one shard when the mask has any coverage, since each covered pixel is filed under
// some seed.
Shatter::Shatter(const Mask& source, int shards, std::uint32_t seed, Vec2 burstCentre)
    : source_(source), cellOf_(static_cast<std::size_t>(source.width()) * source.height(), -1),
      crack_(source.width(), source.height()) {
  const int w = source.width();
  const int h = source.height();
  // Seeds inside the lettering's bounds.
  int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (source.at(x, y) > 0.0f) {
        bx0 = std::min(bx0, x);
        by0 = std::min(by0, y);
        bx1 = std::max(bx1, x);
        by1 = std::max(by1, y);
      }
  // A mask without coverage leaves the bounds inverted. No shards are made, and render() returns
  // blank samples.
  if (bx1 < bx0) return;
  // One generator serves the seed positions first, then each shard's speed, drift and spin. Adding
  // or reordering a draw changes the break for a given seed.
  Rng rng(seed);
  std::vector<Vec2> seeds;
  for (int i = 0; i < shards; ++i)
    seeds.push_back({rng.range(fm::fl(bx0), fm::fl(bx1 + 1)), rng.range(fm::fl(by0), fm::fl(by1 + 1))});

  std::vector<Vec2> sum(seeds.size());
  std::vector<float> weight(seeds.size());
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const float m = source.at(x, y);
      if (m <= 0.0f) continue;
      int best = 0;
      float bestD = 1e30f;
      // Squashed distance: shards come out wider than tall, like broken glass.
      for (std::size_t i = 0; i < seeds.size(); ++i) {
        // Ten pixels across count as 7, ten down as 10, so a cell reaches further sideways.
        const float dx = (fm::fl(x) - seeds[i].x) * 0.7f;
        const float dy = fm::fl(y) - seeds[i].y;
        const float d = dx * dx + dy * dy;
        // Strictly less: on a tie the earlier seed keeps the pixel.
        if (d < bestD) {
          bestD = d;
          best = static_cast<int>(i);
        }
      }
      cellOf_[static_cast<std::size_t>(y) * w + x] = best;
      sum[static_cast<std::size_t>(best)] = sum[static_cast<std::size_t>(best)] + Vec2{fm::fl(x), fm::fl(y)} * m;
      weight[static_cast<std::size_t>(best)] += m;
    }
  // Cracks: where a neighbour belongs to another shard.
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const int c = cellOf_[static_cast<std::size_t>(y) * w + x];
      if (c < 0) continue;
      const auto other = [&](int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return false;
        const int n = cellOf_[static_cast<std::size_t>(ny) * w + nx];
        // Pixels outside the lettering are -1 and do not count, so the outer edge of a letter is
        // no crack.
        return n >= 0 && n != c;
      };
      if (other(x + 1, y) || other(x - 1, y) || other(x, y + 1) || other(x, y - 1)) crack_.at(x, y) = 1.0f;
    }
  blur(crack_, 1);

  for (std::size_t i = 0; i < seeds.size(); ++i) {
    Shard s{};
    // The centre is the coverage-weighted mean of the shard's pixels. A seed that won no pixels
    // still gets an entry, because cell numbers index shards_.
    s.centre = weight[i] > 0.0f ? sum[i] * (1.0f / weight[i]) : seeds[i];
    Vec2 out = s.centre - burstCentre;
    const float len = length(out);
    out = len > 0.0f ? out * (1.0f / len) : Vec2{1.0f, 0.0f};
    const float speed = rng.range(0.6f, 1.4f);
    // Drift is stronger sideways. The vertical jitter averages -0.1, a slight lift, as y grows
    // downward.
    s.velocity = Vec2{out.x * 1.6f + rng.range(-0.4f, 0.4f), out.y + rng.range(-0.5f, 0.3f)} * speed;
    s.spin = rng.range(-0.5f, 0.5f);
    // Inverted bounds: the first pixel sets them, and a shard left without pixels stays x1 < x0,
    // which render() skips.
    s.x0 = w;
    s.y0 = h;
    s.x1 = -1;
    s.y1 = -1;
    shards_.push_back(s);
  }
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const int c = cellOf_[static_cast<std::size_t>(y) * w + x];
      if (c < 0) continue;
      Shard& s = shards_[static_cast<std::size_t>(c)];
      s.x0 = std::min(s.x0, x);
      s.y0 = std::min(s.y0, y);
      s.x1 = std::max(s.x1, x);
      s.y1 = std::max(s.y1, y);
    }
}

std::vector<Shatter::Sample> Shatter::render(float time) const {
  const int w = source_.width();
  const int h = source_.height();
  std::vector<Sample> out(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < shards_.size(); ++i) {
    const Shard& s = shards_[i];
    if (s.x1 < s.x0) continue;
    // Forward: p' = R (p - c) + c + v t. Inverse for each picture pixel in the
    // shard's moved bounds.
    const float angle = s.spin * time;
    const float co = fm::cos(angle);
    const float si = fm::sin(angle);
    const Vec2 moved = s.centre + s.velocity * time;
    // The search window is square and ignores the angle: a longer side of 40 pixels gives a reach
    // of 32 each way.
    const float rx = fm::max(fm::fl(s.x1 - s.x0), fm::fl(s.y1 - s.y0)) * 0.75f + 2.0f;
    const int qx0 = std::max(0, fm::ifloor(moved.x - rx));
    const int qx1 = std::min(w - 1, fm::ifloor(moved.x + rx));
    const int qy0 = std::max(0, fm::ifloor(moved.y - rx));
    const int qy1 = std::min(h - 1, fm::ifloor(moved.y + rx));
    for (int qy = qy0; qy <= qy1; ++qy)
      for (int qx = qx0; qx <= qx1; ++qx) {
        const float dx = fm::fl(qx) - moved.x;
        const float dy = fm::fl(qy) - moved.y;
        // Going back from picture to source leaves no holes in a turned shard, as pushing source
        // pixels forward would. At time 0 each pixel maps onto itself.
        const float px = co * dx + si * dy + s.centre.x;
        const float py = -si * dx + co * dy + s.centre.y;
        const int ix = fm::ifloor(px + 0.5f);
        const int iy = fm::ifloor(py + 0.5f);
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) continue;
        // The window also takes in pixels of neighbouring shards; only this shard's own cells may
        // move with it.
        if (cellOf_[static_cast<std::size_t>(iy) * w + ix] != static_cast<int>(i)) continue;
        Sample& o = out[static_cast<std::size_t>(qy) * w + qx];
        // Coverage comes from the uncut mask, so the cut between two shards does not thin it.
        const float m = source_.bilinear(px, py);
        // Where shards overlap the greater coverage wins, and on a tie the earlier shard stays.
        if (m <= o.cover) continue;
        o.cover = m;
        o.sourceY = py;
        o.crack = crack_.at(ix, iy);
      }
  }
  return out;
}

} // namespace artgen
