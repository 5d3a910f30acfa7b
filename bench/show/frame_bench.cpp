// The saver in this process on the headless device in virtual time: what each
// frame costs, by the kind of scene it belongs to, and how much faster than
// real time whole passes of the show's loop run. The slowest frame of a kind
// is the one that loads its picture, so it is judged beside the JPEG library
// decoding the show's largest picture in the same run.

#include "app/canvas.h"
#include "app/entry.h"
#include "bench/goals/goal_report.h"
#include "bench/peers/decode_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/comdll/wiring.h"
#include "platform/startup/startup.h"
#include "platform/wm/wiring.h"
#include "platform/wm/wm.h"
#include "pictures/picture_catalogue.h"
#include "show/scene_table.h"
#include "show/state/show_state.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kPasses = 5;
constexpr double kTickSeconds = 0.050;
constexpr std::int32_t kFirstLoopScene = 6;

// The kind of a scene by its step; the loop step draws nothing, like a wait.
std::string kindOf(std::int32_t scene) {
  if (scene < 0 || scene >= static_cast<std::int32_t>(kScript.size())) return "other";
  return std::visit(
      [](const auto& step) -> std::string {
        using T = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<T, SnapshotFadeStep> || std::is_same_v<T, PictureFadeStep>) {
          return "fade";
        } else if constexpr (std::is_same_v<T, TitleStep>) {
          return "title";
        } else if constexpr (std::is_same_v<T, FrameRunStep>) {
          return "frame run";
        } else if constexpr (std::is_same_v<T, PanStep>) {
          return "pan";
        } else if constexpr (std::is_same_v<T, ZoomStep>) {
          return "zoom";
        } else {
          return "wait";
        }
      },
      kScript[static_cast<std::size_t>(scene)].step);
}

// What the run measured: the seconds of every frame of the timed passes, pass
// by pass, and the scene each frame started in.
struct Frame {
  std::int32_t scene;
  double seconds;
};
std::vector<std::vector<Frame>> passes;

// One iteration is one pass of the loop, from a frame that starts scene 6 to
// the next such frame; the opening before the first pass is not timed.
void wholePasses(benchmark::State& state) {
  comdll::device::setInstanceScope("bench-" + std::to_string(getpid()));
  // Frames are not kept: a run in real time keeps none either.
  backend::headless::HeadlessBackend host({.virtualTime = true, .keepFrames = false});
  const startup::Session session = startup::start(host);

  std::int32_t sceneAtStart = sceneNumber;
  bool timing = false;
  bool stopping = false;
  Clock::time_point frameStart = Clock::now();
  wm::device::setPaintHook([&](wm::Hwnd window) {
    if (stopping || wm::getWindowId(window) != kCanvasIdentifier) return;
    const Clock::time_point now = Clock::now();
    if (timing) {
      passes.back().push_back({sceneAtStart, std::chrono::duration<double>(now - frameStart).count()});
    }
    const std::int32_t previous = sceneAtStart;
    sceneAtStart = sceneNumber;
    if (sceneAtStart == kFirstLoopScene && previous != kFirstLoopScene) {
      if (state.KeepRunning()) {
        timing = true;
        passes.emplace_back();
      } else {
        stopping = true;
        host.inject(backend::Event::closeRequest());
      }
    }
    frameStart = Clock::now();
  });
  const std::int32_t code = vorlexEntry(base::kModuleInstance, 0, u"/s", 1);
  wm::device::setPaintHook(nullptr);
  if (code != 0 || !stopping) state.SkipWithError("the show did not run its passes");
  state.counters["frames a pass"] = passes.empty() ? 0 : static_cast<double>(passes.front().size());
}

// The catalogue's largest picture, by its pixels.
const CataloguePicture& largestPicture() {
  const CataloguePicture* largest = &kPictureCatalogue[0];
  for (const CataloguePicture& p : kPictureCatalogue) {
    if (std::int64_t{p.width} * p.height > std::int64_t{largest->width} * largest->height) largest = &p;
  }
  return *largest;
}

// The library decoding it through the same file trip as a load.
void libraryDecode(benchmark::State& state) {
  benchpeers::timeDecode(state, largestPicture().id, benchpeers::decodeThroughFile);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

BENCHMARK(wholePasses)->Iterations(kPasses)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(libraryDecode)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return benchgoals::runAndJudge(argc, argv, [](const benchgoals::Results& results) {
    using benchgoals::Compare;
    using benchgoals::Goal;
    // The median of a kind is over all its frames. Its slowest is the slowest
    // place of the pass: each frame of the pass taken at its median over the
    // passes, so that the machine's one-off hiccups do not count, but a frame
    // that is slow every time does.
    std::map<std::string, std::vector<double>> all;
    std::map<std::string, double> slowest;
    const std::size_t length = passes.empty() ? 0 : passes.front().size();
    for (std::size_t i = 0; i < length; ++i) {
      std::vector<double> here;
      for (const auto& pass : passes) {
        if (i < pass.size()) here.push_back(pass[i].seconds);
      }
      const std::string kind = kindOf(passes.front()[i].scene);
      all[kind].insert(all[kind].end(), here.begin(), here.end());
      slowest[kind] = std::max(slowest[kind], median(here));
    }
    // The slowest frame may cost the library's decode of the largest picture
    // and half as much again for everything else it does.
    const auto decode = results.seconds("libraryDecode");
    const CataloguePicture& largest = largestPicture();
    if (decode) {
      std::printf("library decode of the largest picture (id %d, %dx%d) through the file trip: %.3g ms\n",
                  largest.id, largest.width, largest.height, *decode * 1e3);
    }
    std::vector<Goal> goals;
    for (const char* kind : {"fade", "frame run", "pan", "zoom", "title", "wait"}) {
      Goal middle{std::string(kind) + " frame, median", std::nullopt, Compare::below, 0.2, "ms"};
      Goal worst{std::string(kind) + " frame, slowest, over the library's decode of the largest picture",
                 std::nullopt, Compare::atMost, 1.5, "x"};
      if (!all[kind].empty()) {
        middle.value = median(all[kind]) * 1e3;
        if (decode && *decode > 0) worst.value = slowest[kind] / *decode;
        std::printf("%s frame, slowest: %.3g ms\n", kind, slowest[kind] * 1e3);
      }
      goals.push_back(middle);
      goals.push_back(worst);
    }
    // A pass in real time is its frames at one tick each.
    Goal speed{"whole show, real time / virtual time", std::nullopt, Compare::atLeast, 400, "x"};
    const auto pass = results.seconds("wholePasses");
    if (pass && *pass > 0 && length > 0) speed.value = static_cast<double>(length) * kTickSeconds / *pass;
    goals.push_back(speed);
    return goals;
  });
}
