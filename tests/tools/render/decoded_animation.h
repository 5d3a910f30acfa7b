#pragma once
// An animated WebP as a browser shows it: one picture for every 50 ms of its
// run, whatever frames the encoder merged.

#include "tools/render/png_file.h"

#include <filesystem>
#include <vector>

namespace render_test {

// Empty when the file is not an animation the library can decode.
std::vector<render::RgbImage> decodeWebpAnimation(const std::filesystem::path& path);

// The share of pixels whose channels differ by more than `levels` somewhere.
double shareOff(const render::RgbImage& shown, const render::RgbImage& meant, int levels);

} // namespace render_test
