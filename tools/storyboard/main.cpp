// vorlex_storyboard OUT.png: plays one pass of the show on the headless device
// in virtual time, as the render tool does, and lays out the frames that show
// each scene best on one sheet, each labelled with the scene's kind, picture
// and frames, for a person to review the whole show at a glance.

#include "app/entry.h"
#include "platform/base/types.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/startup.h"
#include "platform/gdi/wiring.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"
#include "show/state/show_state.h"
#include "tools/image/image.h"
#include "tools/image/png.h"
#include "tools/image/sheet.h"
#include "tools/storyboard/scene_picks.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kCanvasId = 11000;
// Far more than one pass takes: a show that never loops still ends.
constexpr std::int64_t kMostFrames = 20000;
// Twelve frames a row.
constexpr std::int32_t kSheetWidth = 10 + 12 * 130;

const char* const kUsage = "usage: vorlex_storyboard [--help] [--] OUT.png\n"
                           "  Writes the frames that show each scene of one pass of the show best to OUT.png.\n";

image::Image screenImage() {
  const auto screen = gdi::device::screen();
  return image::fromXrgb(screen.pixels, screen.width, screen.height);
}

std::optional<std::string> outputName(int argc, char** argv, int* status) {
  std::optional<std::string> out;
  bool namesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!namesOnly && arg == "--help") {
      std::cout << kUsage;
      *status = 0;
      return std::nullopt;
    }
    if (!namesOnly && arg == "--") {
      namesOnly = true;
      continue;
    }
    if ((!namesOnly && arg.starts_with("-")) || out || arg.empty()) {
      std::cerr << "vorlex_storyboard: " << (out ? "one file name only" : "unknown option " + arg) << '\n'
                << kUsage;
      *status = 2;
      return std::nullopt;
    }
    out = arg;
  }
  if (!out) {
    std::cerr << "vorlex_storyboard: no file name given\n" << kUsage;
    *status = 2;
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<std::string> out = outputName(argc, argv, &status);
  if (!out) return status;

  // A scope of its own: the run neither sees nor blocks a running saver.
  comdll::device::setInstanceScope("storyboard-" + std::to_string(getpid()));
  auto host = startup::chooseBackend({.backend = "headless", .aboutMode = false, .virtualTime = true});
  if (!host) return 2;
  const startup::Session session = startup::start(*host);

  storyboard::ScenePicks picks;
  std::int64_t frames = 0;
  bool stopping = false;
  wm::device::setPaintHook([&](wm::Hwnd window) {
    if (stopping || wm::getWindowId(window) != kCanvasId) return;
    ++frames;
    if (!picks.frame(sceneNumber, screenImage()) || frames >= kMostFrames) {
      stopping = true;
      host->inject({.type = backend::Event::Type::close});
    }
  });
  vorlexEntry(base::kModuleInstance, 0, kSaverSwitch, 1);
  wm::device::setPaintHook(nullptr);

  std::vector<image::Tile> tiles;
  for (const storyboard::Pick& pick : picks.finish()) {
    tiles.push_back({pick.label, image::halve(pick.picture)});
  }
  if (!image::writePng(*out, image::layOut(tiles, kSheetWidth, 1))) {
    std::cerr << "vorlex_storyboard: " << *out << ": cannot be written\n";
    return 1;
  }
  std::cout << "vorlex_storyboard: " << tiles.size() << " frames in " << *out << '\n';
  return 0;
}
