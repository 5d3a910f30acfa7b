#pragma once
// The two formats of the preview.

#include "tools/render/preview_writer.h"

namespace render {

std::unique_ptr<PreviewWriter> makeWebpPreview(const std::string& path, int width, int height);
std::unique_ptr<PreviewWriter> makeApngPreview(const std::string& path, int width, int height);

} // namespace render
