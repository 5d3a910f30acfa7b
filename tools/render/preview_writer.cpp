/*
 * Picks the preview's encoder by the path's ending, case included, and gives null for any other
 * ending.
 */
#include "tools/render/preview_formats.h"

namespace render {

std::unique_ptr<PreviewWriter> makePreviewWriter(const std::string& path, int width, int height) {
  if (path.ends_with(".webp")) {
    return makeWebpPreview(path, width, height);
  }
  if (path.ends_with(".png")) {
    return makeApngPreview(path, width, height);
  }
  return nullptr;
}

} // namespace render
