/*
 * Builds small pictures in memory, sends them through the preview writers and judges the files
 * that come out. Frames go in through add in the order they are shown, finish completes the file,
 * and the test then decodes it or looks for chunk names in its bytes. The test of the last black
 * frame goes through FrameRecorder instead, since the choice of where to stop is checked there on
 * a whole run.
 */
#include "tests/tools/render/decoded_animation.h"
#include "tools/render/frame_recorder.h"
#include "tools/render/png_file.h"
#include "tools/render/preview_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

render::RgbImage solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  render::RgbImage image{4, 3, {}};
  for (int i = 0; i < 12; ++i) {
    image.rgb.insert(image.rgb.end(), {r, g, b});
  }
  return image;
}

// Reads in binary mode so that no byte is translated; a file that does not open gives an empty
// string.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The process id keeps test processes that run at the same time from writing to each other's
// files.
fs::path scratch(const std::string& name) {
  return fs::temp_directory_path() / ("vorlex-preview-" + std::to_string(getpid()) + "-" + name);
}

// A picture with what the show's pictures have: a dark sky's slow gradient,
// bright and dim shapes, fine texture, edges as soft as a photograph's.
render::RgbImage scenery() {
  render::RgbImage image{240, 320, {}};
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      // Unsigned products wrap by definition, so every run gets the same grain, 0 to 16, and the
      // thresholds below always meet the same picture.
      const unsigned hash = (static_cast<unsigned>(x) * 73856093U) ^ (static_cast<unsigned>(y) * 19349663U);
      const int grain = static_cast<int>(hash % 17U);
      const bool tower = x > 150 && x < 190 && y > 120;
      // The windows follow the grid of the whole picture, not the tower's edge: columns 160 to 167
      // and 176 to 183 are lit in full, while of 144 to 151 only x = 151 lies inside the tower.
      const bool window = tower && (x / 8) % 2 == 0 && (y / 12) % 2 == 0;
      int r = 10 + y / 5 + grain;
      int g = 20 + y / 3 + grain;
      int b = 60 + y / 2 + grain;
      if (tower) r = g = b = 25 + grain;
      if (window) r = 230, g = 200, b = 150;
      // A disc of radius 30 around (60, 70), drawn without grain. It ends well left of the tower,
      // so the two never overlap.
      if ((x - 60) * (x - 60) + (y - 70) * (y - 70) < 900) r = g = b = 235;
      image.rgb.insert(image.rgb.end(),
                       {static_cast<std::uint8_t>(std::min(r, 255)), static_cast<std::uint8_t>(std::min(g, 255)),
                        static_cast<std::uint8_t>(std::min(b, 255))});
    }
  }
  // The blur reads from image and writes to soft; done in place, it would average pixels that were
  // already averaged. The outermost pixels lack a full 3 by 3 neighbourhood and keep their sharp
  // values.
  render::RgbImage soft = image;
  for (int y = 1; y < 319; ++y) {
    for (int x = 1; x < 239; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) sum += image.rgb[3 * ((y + dy) * 240 + x + dx) + c];
        soft.rgb[3 * (y * 240 + x) + c] = static_cast<std::uint8_t>(sum / 9);
      }
    }
  }
  return soft;
}

// Level runs from 0, all black, to 255, the picture unchanged. The product is an int and the
// division rounds down: 200 at level 127 is 25400 / 255, stored as 99.
render::RgbImage atLevel(const render::RgbImage& picture, int level) {
  render::RgbImage faded = picture;
  for (std::uint8_t& v : faded.rgb) v = static_cast<std::uint8_t>(v * level / 255);
  return faded;
}

} // namespace

// A slow fade in and out, a few levels a frame as the show's fades go: each
// frame of the decoded animation stands close to the frame it was given.
TEST(PreviewWriter, EveryFrameOfAWebpFadeDecodesCloseToItsFrame) {
  const render::RgbImage picture = scenery();
  std::vector<render::RgbImage> frames;
  // The three loops give 61 + 5 + 91 = 157 frames. The rise moves 4 or 5 levels a frame and the
  // fall 2 or 3. Seven full pictures stand in a row at the top, so the frame count must hold even
  // where equal frames are merged.
  for (int step = 0; step <= 60; ++step) frames.push_back(atLevel(picture, step * 255 / 60));
  for (int hold = 0; hold < 5; ++hold) frames.push_back(picture);
  for (int step = 90; step >= 0; --step) frames.push_back(atLevel(picture, step * 255 / 90));

  const fs::path path = scratch("fade.webp");
  auto writer = render::makePreviewWriter(path.string(), 240, 320);
  ASSERT_TRUE(writer);
  for (const auto& frame : frames) writer->add(frame);
  ASSERT_TRUE(writer->finish());

  const auto decoded = render_test::decodeWebpAnimation(path);
  ASSERT_EQ(decoded.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Of the 76800 pixels, at most 768 may have a channel that is more than 30 levels off.
    EXPECT_LE(render_test::shareOff(decoded[i], frames[i], 30), 0.01) << "frame " << i + 1;
  }
  fs::remove(path);
}

// The preview stops at its last black frame, so that its loop starts again
// from black; a run without one is kept whole.
TEST(PreviewWriter, ThePreviewEndsAtItsLastBlackFrame) {
  struct Case {
    std::vector<int> levels; // each frame's grey
    std::size_t kept;
  };
  // In the first run the black frame at index 3 is the last, so 4 frames stay and the earlier one
  // at index 1 does not end the preview. The second has no black frame, and the third already ends
  // on one, so both keep all 3.
  for (const Case& c : {Case{{200, 0, 120, 0, 90, 60}, 4}, Case{{200, 120, 90}, 3}, Case{{0, 90, 0}, 3}}) {
    const fs::path path = scratch("ends.webp");
    render::Options options;
    options.preview = path.string();
    render::FrameRecorder recorder(options);
    for (const int level : c.levels) {
      render::RgbImage frame{16, 16, std::vector<std::uint8_t>(16 * 16 * 3, static_cast<std::uint8_t>(level))};
      recorder.frame(1, true, {0, 16}, frame);
    }
    ASSERT_TRUE(recorder.finish());
    const auto decoded = render_test::decodeWebpAnimation(path);
    ASSERT_EQ(decoded.size(), c.kept) << "frames of " << c.levels.size();
    for (std::size_t i = 0; i < c.kept; ++i) {
      // Each frame is one flat grey, so its first byte speaks for all of it. Neighbouring levels
      // differ by at least 30, so a tolerance of 3 still catches a frame out of place.
      EXPECT_NEAR(decoded[i].rgb[0], c.levels[i], 3) << "frame " << i + 1;
    }
    fs::remove(path);
  }
}

TEST(PreviewWriter, AnimatedPngStartsWithAPlainFirstFrame) {
  const fs::path path = scratch("p.png");
  auto writer = render::makePreviewWriter(path.string(), 4, 3);
  ASSERT_TRUE(writer);
  writer->add(solid(200, 10, 30));
  writer->add(solid(0, 0, 0));
  ASSERT_TRUE(writer->finish());

  const std::string bytes = contents(path);
  EXPECT_NE(bytes.find("acTL"), std::string::npos);
  EXPECT_NE(bytes.find("fdAT"), std::string::npos);
  // A reader that knows nothing of animation skips the acTL and fdAT chunks and sees the default
  // image, which has to be the first frame, exact to the byte.
  const auto first = render::readPng(path.string());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->rgb, solid(200, 10, 30).rgb);
  fs::remove(path);
}

TEST(PreviewWriter, AnimatedWebpIsAnAnimation) {
  const fs::path path = scratch("p.webp");
  auto writer = render::makePreviewWriter(path.string(), 4, 3);
  ASSERT_TRUE(writer);
  writer->add(solid(255, 255, 255));
  writer->add(solid(0, 0, 0));
  ASSERT_TRUE(writer->finish());
  const std::string bytes = contents(path);
  // A RIFF file holds its tag in bytes 0 to 3, a length in 4 to 7 and the form type in 8 to 11.
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WEBP");
  EXPECT_NE(bytes.find("ANIM"), std::string::npos);
  fs::remove(path);
}

// The same size is accepted above for p.png and p.webp, so it is the name's ending that is
// refused.
TEST(PreviewWriter, KnowsOnlyItsTwoFormats) { EXPECT_FALSE(render::makePreviewWriter("p.gif", 4, 3)); }
