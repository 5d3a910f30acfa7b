#pragma once
// The render tool's pictures are the tools' own image type, read and written
// by the tools' PNG files.

#include "tools/image/png.h"

namespace render {

using RgbImage = image::Image;
using image::readPng;
using image::writePng;

} // namespace render
