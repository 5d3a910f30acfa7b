#pragma once
// Reading and writing the tools' pictures as PNG files.

#include "tools/image/image.h"

#include <optional>
#include <string>

namespace image {

// Writes an 8-bit RGB PNG; false when the file cannot be written in full.
bool writePng(const std::string& path, const Image& picture);
// Any PNG, turned into RGB (alpha composed over black). Nothing when it cannot be read.
std::optional<Image> readPng(const std::string& path);

} // namespace image
