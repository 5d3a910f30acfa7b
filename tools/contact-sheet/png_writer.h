#pragma once

#include "tools/contact-sheet/image.h"

#include <string>

namespace sheet {

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Image& image);

} // namespace sheet
