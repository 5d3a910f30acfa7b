#pragma once
// The blend pass over 24-bit top-down rows (blue, green, red; rows padded to 4
// bytes). For a level L and a colour c, every channel v of a pixel that has a
// byte above `threshold` becomes c * (256 - L) / 256 + v * L / 256, each term
// truncated on its own, so the sum stays within a byte. Pixels whose three bytes
// are all at or below the threshold, and the filler bytes at each row's end, are
// left alone. Levels outside 0..256 are taken as the nearest end.

#include "platform/gdi/gdi.h"

#include <cstdint>

// Bytes from one row to the next for `width` pixels of 3 bytes.
constexpr std::int32_t tintRowStride(std::int32_t width) { return (3 * width + 3) & ~3; }

// The pass as used by the fader: vectorised where the rule allows it.
void tintPass(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
              std::int32_t level, gdi::Colour colour);

// The same rule pixel by pixel, the reference the fast pass is held to.
void tintPassReference(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
                       std::int32_t level, gdi::Colour colour);
