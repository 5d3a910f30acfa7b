// vorlex-render: the saver on the headless device in virtual time, recorded.

#include "app/entry.h"
#include "common/system_facts.h"
#include "effects/picture_source.h"
#include "platform/base/types.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/startup.h"
#include "platform/startup/start_failure.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/wiring.h"
#include "platform/res/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"
#include "pictures/picture_folder.h"
#include "show/state/show_state.h"
#include "tools/image/image.h"
#include "tools/render/frame_recorder.h"
#include "tools/render/render_options.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kCanvasId = 11000;

render::RgbImage screenImage() {
  const auto screen = gdi::device::screen();
  return image::fromXrgb(screen.pixels, screen.width, screen.height);
}

// Puts a picture on the device screen, top-left, as the home page would be:
// through a top-down section copied onto the screen's context.
void showOnScreen(const render::RgbImage& picture) {
  const auto screen = gdi::device::screen();
  const std::int32_t width = std::min(screen.width, picture.width);
  const std::int32_t height = std::min(screen.height, picture.height);
  gdi::BitmapInfo info{};
  info.header.width = width;
  info.header.height = -height;
  void* bits = nullptr;
  const gdi::Bitmap section = gdi::createDibSection(gdi::Dc{}, &info, gdi::kDibRgbColours, &bits);
  gdi::BitmapDesc desc;
  if (!section || !gdi::getBitmapInfo(section, &desc)) return;
  for (std::int32_t y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * desc.widthBytes;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = picture.at(x, y);
      row[3 * x] = p[2];
      row[3 * x + 1] = p[1];
      row[3 * x + 2] = p[0];
    }
  }
  const gdi::Dc target = gdi::getScreenDc();
  copyPicture(target, 0, 0, width, height, section, 0, 0);
  gdi::releaseDc(target);
  gdi::deleteObject(section);
}

// The pictures loaded since the last call, by id, in order.
std::vector<std::int32_t> picturesRead() {
  std::vector<std::int32_t> ids;
  for (const res::device::Read& read : res::device::takeReads()) {
    if (read.typeName == kPictureResourceType) ids.push_back(read.id);
  }
  return ids;
}

// The rows of the screen that differ from the frame before, for the trace:
// what any host would have to send again to show the frame.
class ChangedRows {
public:
  gdi::device::RowSpan next() {
    const auto screen = gdi::device::screen();
    const auto width = static_cast<std::size_t>(screen.width);
    const auto count = width * static_cast<std::size_t>(screen.height);
    if (last_.size() != count) {
      last_.assign(screen.pixels, screen.pixels + count);
      return {0, screen.height};
    }
    gdi::device::RowSpan changed;
    for (std::int32_t y = 0; y < screen.height; ++y) {
      const std::uint32_t* row = screen.pixels + static_cast<std::size_t>(y) * width;
      std::uint32_t* kept = last_.data() + static_cast<std::size_t>(y) * width;
      if (std::equal(row, row + width, kept)) continue;
      std::copy(row, row + width, kept);
      if (changed.empty()) changed.top = y;
      changed.bottom = y + 1;
    }
    return changed;
  }
  // Takes the screen as it is as the frame before the first.
  void start() {
    const auto screen = gdi::device::screen();
    last_.assign(screen.pixels,
                 screen.pixels + static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height));
  }

private:
  std::vector<std::uint32_t> last_;
};

} // namespace

int main(int argc, char** argv) try {
  const auto parsed = render::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    std::cerr << "vorlex-render: " << *message << '\n' << render::kUsage;
    return 2;
  }
  const auto& options = std::get<render::Options>(parsed);
  if (options.help) {
    std::cout << render::kUsage;
    return 0;
  }

  // Claims of its own: the render neither sees nor blocks a running saver.
  comdll::device::keepInstanceClaimsInProcess();
  auto host = startup::chooseBackend({.backend = "headless", .aboutMode = false, .virtualTime = true});
  if (!host) {
    return 2;
  }
  picture_folder::usePictureFolder("vorlex-render");
  const startup::Session session = startup::start(*host);
  if (options.screen) {
    const auto picture = render::readPng(*options.screen);
    if (!picture) {
      std::cerr << "vorlex-render: cannot read " << *options.screen << '\n';
      return 2;
    }
    showOnScreen(*picture);
  }

  render::FrameRecorder recorder(options);
  if (!recorder.ok()) {
    std::cerr << "vorlex-render: cannot write the output files\n";
    return 2;
  }
  // The screen is turned into RGB only for the outputs that keep pictures;
  // a trace alone needs none, and the conversion would cost more than a frame.
  const bool keepsPictures = options.framesDir.has_value() || options.preview.has_value();
  ChangedRows changedRows;
  if (options.trace) {
    changedRows.start();
    res::device::noteReads(true);
  }
  std::uint64_t drawsBefore = gdi::device::screenDrawCount();
  bool stopping = false;
  wm::device::setPaintHook([&](wm::Hwnd window) {
    if (stopping || wm::getWindowId(window) != kCanvasId) {
      return;
    }
    const std::uint64_t draws = gdi::device::screenDrawCount();
    const bool shown = draws != drawsBefore;
    drawsBefore = draws;
    const render::RgbImage picture = keepsPictures ? screenImage() : render::RgbImage{};
    const gdi::device::RowSpan changed = options.trace ? changedRows.next() : gdi::device::RowSpan{};
    switch (recorder.frame(sceneNumber, shown, changed, picture, picturesRead())) {
    case render::FrameRecorder::Next::goOn: break;
    case render::FrameRecorder::Next::tap:
      host->inject({.type = backend::Event::Type::tap, .x = 120, .y = 160});
      break;
    case render::FrameRecorder::Next::stop:
      stopping = true;
      host->inject({.type = backend::Event::Type::close});
      break;
    }
  });

  const auto started = std::chrono::steady_clock::now();
  const std::int32_t code = vorlexEntry(base::kModuleInstance, 0, kSaverSwitch, 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  wm::device::setPaintHook(nullptr);

  if (!recorder.finish()) {
    std::cerr << "vorlex-render: could not write every output file\n";
    return 2;
  }
  const auto frames = recorder.frames();
  std::printf("%lld frames in %.2f s: %.0f frames a second\n", static_cast<long long>(frames), seconds,
              seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
  return code;
} catch (const std::exception& failure) {
  return startup::reportStartFailure("vorlex-render", failure);
}
