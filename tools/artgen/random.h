// Seeded randomness: a small generator for placing things, and a stateless
// hash for per-pixel and per-lattice values. Same seed, same numbers, anywhere.
#pragma once

#include <cstdint>

namespace artgen {

inline std::uint32_t hash32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

inline std::uint32_t hash2(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return hash32(static_cast<std::uint32_t>(x) * 0x27d4eb2dU ^ static_cast<std::uint32_t>(y) * 0x165667b1U ^
                seed * 0x9e3779b1U);
}

// A value in [0, 1) from a hash.
inline float unitFloat(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

class Rng {
public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint32_t next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }

  float unit() { return unitFloat(next()); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int range(int lo, int hiInclusive) {
    return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hiInclusive - lo + 1));
  }
  bool chance(float p) { return unit() < p; }

private:
  std::uint64_t state_;
};

} // namespace artgen
