// Value noise and its fractal sums, in one and two dimensions. Results lie in [0, 1].
#pragma once

#include <cstdint>

namespace artgen {

float noise1(float x, std::uint32_t seed);
float noise2(float x, float y, std::uint32_t seed);

// Sum of octaves, each twice the frequency and half the weight of the last.
float fbm1(float x, int octaves, std::uint32_t seed);
float fbm2(float x, float y, int octaves, std::uint32_t seed);

// Sharp crests where the noise crosses its middle: mountain ridges, veins, lightning.
float ridged2(float x, float y, int octaves, std::uint32_t seed);
float ridged1(float x, int octaves, std::uint32_t seed);

} // namespace artgen
