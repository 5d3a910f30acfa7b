#include "tests/tools/render/script_timeline.h"
#include "tools/render/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch folder per test, with a private runtime folder, removed afterwards.
class RenderProgram : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorlex-render-test-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs vorlex-render with `arguments`; returns its exit code and keeps its
  // standard output.
  int run(const std::string& arguments) { return shell(render() + " " + arguments); }

  // The program, quoted for the shell.
  static std::string render() { return "'" VORLEX_RENDER "'"; }

  // Runs a shell command line with the scratch folder as the runtime and temp
  // folder; returns its exit code and keeps what it printed.
  int shell(const std::string& commands) {
    const std::string command = "export XDG_RUNTIME_DIR='" + dir_.string() + "' TMPDIR='" + dir_.string() +
                                "'; { " + commands + "; } > '" + (dir_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "out.txt");
    output_.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string output_;
};

struct TraceRow {
  std::int64_t frame = 0;
  std::int32_t scene = 0;
  int shown = 0;
  int changedTop = 0; // the rows the frame changed, [top, bottom)
  int changedBottom = 0;
  std::string pictures; // the ids the frame loaded, separated by ';'
};

std::vector<TraceRow> readTrace(const fs::path& path, std::string* header) {
  std::ifstream in(path);
  std::getline(in, *header);
  std::vector<TraceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    TraceRow row;
    char comma = 0;
    std::istringstream fields(line);
    fields >> row.frame >> comma >> row.scene >> comma >> row.shown >> comma >> row.changedTop >> comma >>
        row.changedBottom >> comma;
    std::getline(fields, row.pictures);
    rows.push_back(row);
  }
  return rows;
}

// How many of the private directories the runs made are still there.
std::size_t leftOver(const fs::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    count += entry.path().filename().string().starts_with("vorlex-") && entry.is_directory() ? 1 : 0;
  }
  return count;
}

} // namespace

TEST_F(RenderProgram, FollowsTheScriptsTimelineFrameByFrameOverTwoPasses) {
  const fs::path trace = dir_ / "t.csv";
  ASSERT_EQ(run("--frames 3659 --trace '" + trace.string() + "'"), 0) << output_;

  std::string header;
  const auto rows = readTrace(trace, &header);
  EXPECT_EQ(header, "frame,scene,shown,changed,pictures");
  const auto expected = render_test::expectedTimeline(3659);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].frame, static_cast<std::int64_t>(i + 1));
    ASSERT_EQ(rows[i].scene, expected[i].scene) << "frame " << i + 1;
    ASSERT_EQ(rows[i].shown, expected[i].shown ? 1 : 0) << "frame " << i + 1;
    // A frame that was not shown changed nothing; any other changed rows of the screen.
    if (rows[i].shown == 0) {
      ASSERT_EQ(rows[i].changedBottom, rows[i].changedTop) << "frame " << i + 1;
    } else {
      ASSERT_LE(0, rows[i].changedTop) << "frame " << i + 1;
      ASSERT_LE(rows[i].changedTop, rows[i].changedBottom) << "frame " << i + 1;
      ASSERT_LE(rows[i].changedBottom, 320) << "frame " << i + 1;
    }
  }
  // Both passes load the same pictures at the same frames: after the opening
  // of 187 frames, a pass is 1736.
  std::size_t loads = 0;
  for (std::size_t i = 187; i < 187 + 1736; ++i) {
    ASSERT_EQ(rows[i].pictures, rows[i + 1736].pictures) << "frame " << i + 1;
    loads += rows[i].pictures.empty() ? 0 : 1;
  }
  EXPECT_GT(loads, 100u) << "frames that load a picture in a pass";
  EXPECT_EQ(rows.front().pictures, "") << "the opening darkens the screen it found";
  // The opening darkens the whole screen from its first frame.
  EXPECT_EQ(rows.front().changedTop, 0);
  EXPECT_EQ(rows.front().changedBottom, 320);
  // The last line says how fast it went.
  EXPECT_NE(output_.find("3659 frames in "), std::string::npos) << output_;
  EXPECT_NE(output_.find("frames a second"), std::string::npos) << output_;
  EXPECT_EQ(leftOver(dir_), 0u) << "a private directory was left behind";
}

TEST_F(RenderProgram, TheOpeningDarkensTheGivenScreen) {
  // A picture with every kind of channel value, in place of the home page.
  render::RgbImage screen{240, 320, {}};
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      screen.rgb.push_back(static_cast<std::uint8_t>(x + y));
      screen.rgb.push_back(static_cast<std::uint8_t>(255 - x));
      screen.rgb.push_back(static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF));
    }
  }
  const fs::path picture = dir_ / "screen.png";
  ASSERT_TRUE(render::writePng(picture.string(), screen));
  const fs::path frames = dir_ / "frames";
  ASSERT_EQ(run("--frames 12 --screen '" + picture.string() + "' --frames-dir '" + frames.string() + "'"), 0)
      << output_;

  // Each frame of the opening is the snapshot at the next level, 230 down to 10;
  // the thirteenth, at 0, also starts the first title.
  for (int frame = 1; frame <= 12; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    const auto shot = render::readPng((frames / name).string());
    ASSERT_TRUE(shot) << name;
    ASSERT_EQ(shot->width, 240);
    ASSERT_EQ(shot->height, 320);
    const int level = 250 - 20 * frame;
    for (std::size_t i = 0; i < screen.rgb.size(); ++i) {
      ASSERT_EQ(shot->rgb[i], screen.rgb[i] * level / 256) << name << " byte " << i;
    }
  }
}

TEST_F(RenderProgram, ATapEndsTheRunTheNormalWay) {
  const fs::path trace = dir_ / "t.csv";
  ASSERT_EQ(run("--tap 40 --trace '" + trace.string() + "'"), 0) << output_;
  std::string header;
  EXPECT_EQ(readTrace(trace, &header).size(), 40u);
}

TEST_F(RenderProgram, TwoRendersRunAtOnce) {
  const std::string a = (dir_ / "a.csv").string();
  const std::string b = (dir_ / "b.csv").string();
  ASSERT_EQ(shell(render() + " --frames 300 --trace '" + a + "' & " + render() + " --frames 300 --trace '" + b +
                  "' && wait $!"),
            0)
      << output_;
  std::string header;
  EXPECT_EQ(readTrace(a, &header).size(), 300u);
  EXPECT_EQ(readTrace(b, &header).size(), 300u);
}

TEST_F(RenderProgram, RefusesABadCommandLine) {
  EXPECT_EQ(run("--frames many"), 2);
  EXPECT_NE(output_.find("usage"), std::string::npos);
  EXPECT_EQ(run("--screen '" + (dir_ / "missing.png").string() + "'"), 2);
}

TEST_F(RenderProgram, HelpPrintsTheUsageAndWritesNothing) {
  ASSERT_EQ(run("--help"), 0) << output_;
  EXPECT_EQ(output_.rfind("usage: vorlex-render", 0), 0u) << output_;
  // An option where a file name belongs is refused, not written to.
  EXPECT_EQ(shell("cd '" + dir_.string() + "' && " + render() + " --trace --help"), 2);
  EXPECT_NE(output_.find("usage"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "--help"));
}

// Every clip rises from black and falls back to it within its own drawings:
// no frame of a clip that follows or precedes a black frame is brighter than
// a quarter of the clip's brightest frame.
TEST_F(RenderProgram, ClipsComeUpFromBlackAndGoBackToIt) {
  constexpr std::int64_t kFrames = 1700; // past the last clip of the first pass
  const fs::path frames = dir_ / "frames";
  const fs::path trace = dir_ / "t.csv";
  ASSERT_EQ(run("--frames " + std::to_string(kFrames) + " --trace '" + trace.string() + "' --frames-dir '" +
                frames.string() + "'"),
            0)
      << output_;
  std::string header;
  const auto rows = readTrace(trace, &header);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFrames));

  std::vector<double> light(kFrames + 2, 0.0); // mean channel value, by frame number; none around the run
  std::vector<bool> black(kFrames + 2, true);
  for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
    const auto shot = render::readPng((frames / name).string());
    ASSERT_TRUE(shot) << name;
    double sum = 0;
    bool dark = true;
    for (const std::uint8_t v : shot->rgb) {
      sum += v;
      dark = dark && v == 0;
    }
    light[frame] = sum / static_cast<double>(shot->rgb.size());
    black[frame] = dark;
  }

  // The opening's emblem, the light burst, the runner, the chase, the sword fight.
  for (const std::int32_t clip : {5, 6, 41, 43, 45}) {
    // A frame plays the scene the counter named when the frame before ended.
    std::vector<std::int64_t> own;
    for (std::int64_t frame = 2; frame <= kFrames; ++frame) {
      if (rows[frame - 2].scene == clip && !black[frame]) own.push_back(frame);
    }
    ASSERT_FALSE(own.empty()) << "scene " << clip;
    double brightest = 0;
    for (const std::int64_t frame : own) brightest = std::max(brightest, light[frame]);
    for (const std::int64_t frame : own) {
      if (black[frame - 1] || black[frame + 1]) {
        EXPECT_LE(light[frame], brightest / 4) << "scene " << clip << ", frame " << frame << " next to black";
      }
    }
  }
}
