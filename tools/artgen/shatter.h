// Breaks a mask (the title lettering) into shards along Voronoi cells and lets
// them fly apart: each shard drifts outward and spins about its own centre.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/mask.h"

namespace artgen {

class Shatter {
public:
  Shatter(const Mask& source, int shards, std::uint32_t seed, Vec2 burstCentre);

  // What lands on one picture pixel: coverage, the source row it came from (for
  // the metal's shading) and how close it is to a crack (0..1).
  struct Sample {
    float cover = 0.0f;
    float sourceY = 0.0f;
    float crack = 0.0f;
  };
  // The pieces `time` after the break (0: still whole), as many samples as pixels.
  std::vector<Sample> render(float time) const;

  int width() const { return source_.width(); }
  int height() const { return source_.height(); }

private:
  struct Shard {
    Vec2 centre;
    Vec2 velocity;
    float spin;
    int x0, y0, x1, y1; // bounds in the source
  };
  Mask source_;
  std::vector<int> cellOf_; // per pixel, -1 outside the lettering
  Mask crack_;
  std::vector<Shard> shards_;
};

} // namespace artgen
