#pragma once
// An animated picture of the frames that a browser plays: animated WebP or
// animated PNG, chosen by the file's ending, at 20 frames a second.

#include "common/system_facts.h"
#include "tools/render/png_file.h"

#include <memory>
#include <string>

namespace render {

class PreviewWriter {
public:
  virtual ~PreviewWriter() = default;
  virtual void add(const RgbImage& frame) = 0;
  // Writes the file; false when it could not be written.
  virtual bool finish() = 0;
};

// Each frame stands for one tick of the show.
inline constexpr int kFrameMilliseconds = static_cast<int>(kFrameIntervalMs);

// Nothing for an ending other than .webp or .png.
std::unique_ptr<PreviewWriter> makePreviewWriter(const std::string& path, int width, int height);

} // namespace render
