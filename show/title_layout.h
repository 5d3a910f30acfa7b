#pragma once
// How a title is set up on the text renderer: bold, wrapped, grey at `level`,
// and aligned, sized and placed by the text's length in UTF-16 units. Written
// for any renderer with AIDrawText's settings, so the order of the calls can be
// watched.

#include <cstddef>
#include <cstdint>

// Makes the settings in their fixed order and returns the top of the text's box.
template <class Renderer>
std::int32_t setUpTitle(Renderer& renderer, std::int32_t level, std::size_t length) {
  renderer.Align(1);
  renderer.Bold(1);
  renderer.colorRGB(level, level, level);
  renderer.wordbreak(1);
  if (length > 500) {
    renderer.Align(0);
    renderer.size(10);
    return 10;
  }
  if (length > 200) {
    renderer.Align(0);
    renderer.size(12);
    return 50;
  }
  if (length > 100) {
    renderer.size(14);
    return 80;
  }
  if (length > 50) {
    renderer.size(16);
    return 100;
  }
  renderer.size(16);
  renderer.Align(1);
  return 120;
}
