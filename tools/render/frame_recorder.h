#pragma once
// Records the show frame by frame: the trace, the frames as PNG files and the
// preview animation, and says when to tap and when to stop.

#include "platform/gdi/wiring.h"
#include "tools/render/png_file.h"
#include "tools/render/preview_writer.h"
#include "tools/render/render_options.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

namespace render {

class FrameRecorder {
public:
  explicit FrameRecorder(const Options& options);

  // What the run should do after a frame.
  enum class Next { goOn, tap, stop };

  // One frame has been painted: `scene` is the scene number as the frame ends,
  // `shown` whether the frame reached the screen, `changed` the rows that
  // differ from the frame before and `pictures` the ids of the pictures it
  // loaded, in order (for the trace).
  Next frame(std::int32_t scene, bool shown, gdi::device::RowSpan changed, const RgbImage& screen,
             const std::vector<std::int32_t>& pictures = {});

  std::int64_t frames() const { return frames_; }
  // Closes the trace and writes the preview, which ends at its last black frame
  // when it has one; false when a file could not be written.
  bool finish();
  // Whether every file so far could be opened.
  bool ok() const { return ok_; }

private:
  Options options_;
  std::ofstream trace_;
  std::unique_ptr<PreviewWriter> preview_;
  // The preview's frames since its last black one: they reach it only when
  // another black frame follows, so that it ends on black and loops without
  // a jump. A run with no black frame keeps them all.
  std::vector<RgbImage> sinceBlack_;
  bool previewHasBlack_ = false;
  std::int64_t frames_ = 0;
  bool ok_ = true;
};

} // namespace render
