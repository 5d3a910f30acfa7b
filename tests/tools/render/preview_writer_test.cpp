#include "tools/render/png_file.h"
#include "tools/render/preview_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

render::RgbImage solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  render::RgbImage image{4, 3, {}};
  for (int i = 0; i < 12; ++i) {
    image.rgb.insert(image.rgb.end(), {r, g, b});
  }
  return image;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path scratch(const std::string& name) {
  return fs::temp_directory_path() / ("vorlex-preview-" + std::to_string(getpid()) + "-" + name);
}

} // namespace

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
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WEBP");
  EXPECT_NE(bytes.find("ANIM"), std::string::npos);
  fs::remove(path);
}

TEST(PreviewWriter, KnowsOnlyItsTwoFormats) { EXPECT_FALSE(render::makePreviewWriter("p.gif", 4, 3)); }
