// The show with a folder of pictures, as vorlex-render records it: the
// folder's pictures in their scenes, placed and faded by the show's rules,
// and every other frame as without the folder.

#include "pictures/picture_catalogue.h"
#include "show/picture_slots.h"
#include "show/scene_table.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/photos/program_run.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/support/temporary_folder.h"
#include "tools/render/png_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace {

namespace fs = std::filesystem;
using phototest::quoted;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr std::int64_t kFrames = 1923; // the opening and one pass of the loop

struct TraceRow {
  std::int32_t scene = 0; // the scene counter at the end of the frame
  bool shown = true;      // false: the screen kept the frame before
  bool operator==(const TraceRow&) const = default;
};

std::vector<TraceRow> traceOf(const std::string& trace) {
  std::ifstream in(trace);
  std::string line;
  std::getline(in, line);
  std::vector<TraceRow> rows;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::int64_t frame = 0;
    TraceRow row;
    int shown = 0;
    char comma = 0;
    fields >> frame >> comma >> row.scene >> comma >> shown;
    row.shown = shown != 0;
    rows.push_back(row);
  }
  return rows;
}

render::RgbImage frameOf(const std::string& folder, std::int64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06lld.png", static_cast<long long>(frame));
  auto image = render::readPng(folder + name);
  return image ? *image : render::RgbImage{};
}

render::RgbImage blackScreen() { return {kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3, 0)}; }

// The show's blend at `level` towards `colour` (one value for all three
// channels): pixels that are all zero stay so.
std::uint8_t blend(std::uint8_t value, bool allZero, int level, int colour) {
  if (allZero) return value;
  return static_cast<std::uint8_t>(colour * (256 - level) / 256 + value * level / 256);
}

// A fade frame: the picture centred on black, blended at `level`.
render::RgbImage fadeFrame(const phototest::Decoded& picture, int level, int colour) {
  render::RgbImage screen = blackScreen();
  const int left = (kWidth - picture.width) / 2;
  const int top = (kHeight - picture.height) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      const bool allZero = p[0] == 0 && p[1] == 0 && p[2] == 0;
      std::uint8_t* s = &screen.rgb[(static_cast<std::size_t>(top + y) * kWidth + left + x) * 3];
      for (int c = 0; c < 3; ++c) s[c] = blend(p[c], allZero, level, colour);
    }
  }
  return screen;
}

// A pan frame: 240 columns of the picture from `offset`, centred down the screen.
render::RgbImage panFrame(const phototest::Decoded& picture, int offset) {
  render::RgbImage screen = blackScreen();
  const int rows = std::min(picture.height, kHeight);
  const int top = picture.height < kHeight ? (kHeight - picture.height) / 2 : 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < kWidth && offset + x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + offset + x) * 3];
      std::copy(p, p + 3, &screen.rgb[(static_cast<std::size_t>(top + y) * kWidth + x) * 3]);
    }
  }
  return screen;
}

// Where the first byte differs, for the message; -1 when none does.
long firstDifference(const render::RgbImage& a, const render::RgbImage& b) {
  if (a.rgb.size() != b.rgb.size()) return 0;
  const auto at = std::mismatch(a.rgb.begin(), a.rgb.end(), b.rgb.begin());
  return at.first == a.rgb.end() ? -1 : static_cast<long>(at.first - a.rgb.begin());
}

TEST(RenderWithPhotos, StillsAndPansShowTheFolderAndEverythingElseIsAsBefore) {
  const apptest::TemporaryFolder scratch;
  const std::string dir = scratch.path();
  const std::string pictures = dir + "/pictures";
  fs::create_directory(pictures);

  // Every slot but two gets a picture of its own colour. 335 is of the wrong
  // size and 330 is missing: both keep the show's own picture.
  constexpr std::int32_t kBad = 335;
  constexpr std::int32_t kMissing = 330;
  std::map<std::int32_t, phototest::Decoded> replaced;
  for (const std::int32_t id : kPictureSlots) {
    if (id == kMissing) continue;
    const CataloguePicture* picture = findCataloguePicture(id);
    const auto shade = static_cast<std::uint8_t>(40 + (id * 37) % 200);
    const auto jpeg = fixture::makeJpeg({.width = picture->width,
                                         .height = id == kBad ? 100 : picture->height,
                                         .red = shade,
                                         .green = static_cast<std::uint8_t>(255 - shade),
                                         .blue = 90});
    std::ofstream(pictures + "/" + std::to_string(id) + ".jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (id != kBad) replaced[id] = phototest::decodeJpeg(jpeg);
  }

  // The two runs at once.
  fs::create_directory(dir + "/before");
  fs::create_directory(dir + "/after");
  const std::string render = quoted(VORLEX_RENDER);
  const std::string frames = " --frames " + std::to_string(kFrames);
  const auto run = phototest::runProgram(
      "env -u VORLEX_PICTURES " + render + frames + " --frames-dir " + quoted(dir + "/before") + " --trace " +
          quoted(dir + "/before.csv") + " 2>/dev/null & VORLEX_PICTURES=" + quoted(pictures) + " " + render +
          frames + " --frames-dir " + quoted(dir + "/after") + " --trace " + quoted(dir + "/after.csv") +
          "; code=$?; wait $! || exit 1; exit $code",
      dir);
  ASSERT_EQ(run.code, 0) << run.err;

  // The bad file is named once, with why; the missing one is not an error.
  const std::string badName = pictures + "/" + std::to_string(kBad) + ".jpg: ";
  EXPECT_THAT(run.err, ::testing::HasSubstr(badName + "is 240x100 pixels"));
  EXPECT_EQ(run.err.find(badName), run.err.rfind(badName));
  EXPECT_EQ(run.err.find(std::to_string(kMissing) + ".jpg"), std::string::npos) << run.err;

  const auto trace = traceOf(dir + "/before.csv");
  ASSERT_TRUE(trace == traceOf(dir + "/after.csv")) << "the folder changed the show's timing";
  ASSERT_EQ(trace.size(), static_cast<std::size_t>(kFrames));

  std::map<std::int32_t, int> framesShown; // by picture id
  std::int32_t previousScene = -2;
  int frameInScene = 0;
  render::RgbImage lastAfter;
  for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
    // The scene a frame runs is the one the frame before ended on.
    const std::int32_t scene = frame == 1 ? -1 : trace[static_cast<std::size_t>(frame - 2)].scene;
    frameInScene = scene == previousScene ? frameInScene + 1 : 1;
    previousScene = scene;
    const render::RgbImage before = frameOf(dir + "/before", frame);
    const render::RgbImage after = frameOf(dir + "/after", frame);
    ASSERT_EQ(after.rgb.size(), static_cast<std::size_t>(kWidth * kHeight * 3)) << "frame " << frame;
    const render::RgbImage previous = std::exchange(lastAfter, after);
    if (!trace[static_cast<std::size_t>(frame - 1)].shown) {
      // A wait that has not run out: the screen keeps what it showed.
      ASSERT_EQ(firstDifference(previous, after), -1) << "frame " << frame << " (scene " << scene << ")";
      continue;
    }

    const SceneStep* step = scene >= 0 ? &kScript[static_cast<std::size_t>(scene)].step : nullptr;
    const auto* fade = step ? std::get_if<PictureFadeStep>(step) : nullptr;
    const auto* pan = step ? std::get_if<PanStep>(step) : nullptr;
    const auto* zoom = step ? std::get_if<ZoomStep>(step) : nullptr;
    const std::int32_t id = fade ? fade->picture : pan ? pan->picture : zoom ? zoom->picture : 0;
    const auto ours = replaced.find(id);
    if (ours == replaced.end()) {
      ASSERT_EQ(firstDifference(before, after), -1) << "frame " << frame << " (scene " << scene << ")";
      continue;
    }
    if (zoom) continue; // the stretching copy's own rule; its frames change with the picture
    render::RgbImage expected;
    if (fade) {
      const int level =
          fade->fadeIn ? std::min(frameInScene * fade->step, 255) : std::max(255 - frameInScene * fade->step, 0);
      expected = fadeFrame(ours->second, level, fade->fadeIn ? 1 : 0);
    } else {
      expected = panFrame(ours->second, pan->step * (frameInScene - 1));
    }
    ASSERT_EQ(firstDifference(expected, after), -1)
        << "frame " << frame << " (scene " << scene << ", picture " << id << ", frame " << frameInScene << ")";
    ++framesShown[id];
  }
  // Every replaced still and pan was seen.
  for (const auto& [id, picture] : replaced) {
    EXPECT_GT(framesShown[id], 0) << id;
  }
}

} // namespace
