/*
 * Turns a run of painted frames into a CSV trace, numbered PNG files and a preview animation, each
 * made only when its option is set. The constructor opens the trace and creates the folder,
 * frame() takes one painted frame and answers how the run goes on, and finish() closes the trace
 * and writes the preview. Failures of these steps gather in one flag that stays false once cleared
 * and is what finish() returns.
 */
#include "tools/render/frame_recorder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace render {
namespace {

bool isBlack(const RgbImage& image) {
  return std::all_of(image.rgb.begin(), image.rgb.end(), [](std::uint8_t v) { return v == 0; });
}

} // namespace

FrameRecorder::FrameRecorder(const Options& options) : options_(options) {
  if (options_.trace) {
    trace_.open(*options_.trace);
    ok_ = ok_ && trace_.good();
    trace_ << "frame,scene,shown,changed,pictures\n";
  }
  if (options_.framesDir) {
    std::error_code error;
    std::filesystem::create_directories(*options_.framesDir, error);
    ok_ = ok_ && !error;
  }
}

FrameRecorder::Next FrameRecorder::frame(std::int32_t scene, bool shown, gdi::device::RowSpan changed,
                                         const RgbImage& screen, const std::vector<std::int32_t>& pictures) {
  // A call past the limit records nothing; with a limit of 0 the first call already stops.
  if (frames_ >= options_.frames) {
    return Next::stop;
  }
  ++frames_;
  if (trace_.is_open()) {
    trace_ << frames_ << ',' << scene << ',' << (shown ? 1 : 0) << ',' << changed.top << ':' << changed.bottom
           << ',';
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      trace_ << (i > 0 ? ";" : "") << pictures[i];
    }
    trace_ << '\n';
  }
  if (options_.framesDir) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frames_));
    // writePng stands left of && so that a frame is still written after an earlier one has failed.
    ok_ = writePng((std::filesystem::path(*options_.framesDir) / name).string(), screen) && ok_;
  }
  if (options_.preview) {
    // The writer needs the picture's size, which is known only once a first frame arrives.
    if (!preview_) {
      preview_ = makePreviewWriter(*options_.preview, screen.width, screen.height);
    }
    // With black frames 3 and 7 in a run of 9, frames 1 to 3 go to the writer at frame 3 and 4 to
    // 7 at frame 7; 8 and 9 stay here and finish() drops them. The copies are full RGB, so a long
    // stretch without black costs memory.
    sinceBlack_.push_back(screen);
    if (isBlack(screen)) {
      for (const RgbImage& kept : sinceBlack_) preview_->add(kept);
      sinceBlack_.clear();
      previewHasBlack_ = true;
    }
  }
  // Tested before the tap, so a tap set on the last frame gives way to the stop.
  if (frames_ >= options_.frames) {
    return Next::stop;
  }
  if (options_.tapAfter && frames_ == *options_.tapAfter) {
    return Next::tap;
  }
  return Next::goOn;
}

bool FrameRecorder::finish() {
  if (trace_.is_open()) {
    // Closing flushes what is still buffered, so a failed write may show only now.
    trace_.close();
    ok_ = ok_ && !trace_.fail();
  }
  if (preview_) {
    if (!previewHasBlack_) {
      for (const RgbImage& kept : sinceBlack_) preview_->add(kept);
    }
    sinceBlack_.clear();
    ok_ = preview_->finish() && ok_;
    preview_.reset();
  }
  return ok_;
}

} // namespace render
