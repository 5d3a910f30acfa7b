/*
 * Encodes small made-up pictures and checks the result in three ways: by reading the marker
 * segments by hand, by decoding with libjpeg and comparing pixels, and by comparing sizes against
 * a byte budget. testPicture has sharp detail, so its size reacts to quality, while smoothPicture
 * is mostly gradients that survive compression well. The budget test uses encodeJpeg at fixed
 * qualities as the measure for what encodeJpegWithin picks.
 */
#include "tools/artgen/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace artgen {
namespace {

// An odd-sized picture with detail, so sizes depend on quality.
std::vector<std::uint8_t> testPicture(int w, int h) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      rgb.push_back(static_cast<std::uint8_t>(x * 255 / w));
      // The wrap at 256 makes sharp jumps: in row 0 the value is 252 at x = 36 and 3 at x = 37.
      rgb.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) % 256));
      // Blocks three pixels wide and two high alternate between 0 and 200.
      rgb.push_back(static_cast<std::uint8_t>(((x / 3 + y / 2) % 2) * 200));
    }
  return rgb;
}

std::vector<std::uint8_t> smoothPicture(int w, int h) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      rgb.push_back(static_cast<std::uint8_t>(x * 255 / w));
      rgb.push_back(static_cast<std::uint8_t>(y * 255 / h));
      rgb.push_back(96);
    }
  return rgb;
}

// Stays all zero when no frame header is found, so the checks on it then fail.
struct Frame {
  int marker; // SOF marker byte
  int precision;
  int height;
  int width;
  int components;
};

// Walks the marker segments up to the start of scan.
Frame frameOf(const std::vector<std::uint8_t>& jpeg, bool& jfif) {
  Frame f{};
  jfif = false;
  // Starts past the two-byte start-of-image marker, which has no length field.
  std::size_t i = 2;
  while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
    const int marker = jpeg[i + 1];
    // The stored length counts its own two bytes but not the marker's, hence the step of 2 +
    // length below: a segment at 2 with length 16 is followed by one at 20.
    const std::size_t length = static_cast<std::size_t>(jpeg[i + 2] << 8 | jpeg[i + 3]);
    const std::uint8_t* body = jpeg.data() + i + 4;
    // Seven is the two length bytes plus the five bytes compared here.
    if (marker == 0xE0 && length >= 7)
      jfif = body[0] == 'J' && body[1] == 'F' && body[2] == 'I' && body[3] == 'F' && body[4] == 0;
    // The range C0 to CF holds the frame headers, except C4 (Huffman tables), C8 (reserved) and CC
    // (arithmetic coding conditioning). The body is precision, height, width and component count,
    // with the height before the width.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      f = {marker, body[0], body[1] << 8 | body[2], body[3] << 8 | body[4], body[5]};
    if (marker == 0xDA) break;
    i += 2 + length;
  }
  return f;
}

TEST(ArtgenJpeg, WritesBaselineThreeComponentJfif) {
  // Neither 37 nor 19 is a multiple of the 8-pixel block, so the header must give the true size
  // and not a padded one.
  const std::vector<std::uint8_t> jpeg = encodeJpeg(testPicture(37, 19), 37, 19, 80);
  ASSERT_GE(jpeg.size(), 4U);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
  EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
  bool jfif = false;
  const Frame f = frameOf(jpeg, jfif);
  EXPECT_TRUE(jfif);
  EXPECT_EQ(f.marker, 0xC0) << "not baseline sequential";
  EXPECT_EQ(f.precision, 8);
  EXPECT_EQ(f.width, 37);
  EXPECT_EQ(f.height, 19);
  EXPECT_EQ(f.components, 3);
}

TEST(ArtgenJpeg, DecodesBackToThePicture) {
  const std::vector<std::uint8_t> rgb = smoothPicture(40, 24);
  const std::vector<std::uint8_t> jpeg = encodeJpeg(rgb, 40, 24, 92);
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before the decompressor is created. The standard one
  // exits the process on a fatal error instead of returning.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(cinfo.jpeg_color_space, JCS_YCbCr);
  EXPECT_FALSE(cinfo.progressive_mode);
  jpeg_start_decompress(&cinfo);
  ASSERT_EQ(cinfo.output_width, 40U);
  ASSERT_EQ(cinfo.output_height, 24U);
  std::vector<std::uint8_t> out(40 * 24 * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // libjpeg turns YCbCr into RGB by default, so a row is 40 * 3 = 120 bytes.
    JSAMPROW row = out.data() + cinfo.output_scanline * 40 * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  long error = 0;
  for (std::size_t i = 0; i < out.size(); ++i) error += std::abs(out[i] - rgb[i]);
  // The mean difference per byte must stay under 3 of 255 levels.
  EXPECT_LT(static_cast<double>(error) / static_cast<double>(out.size()), 3.0);
}

TEST(ArtgenJpeg, QualityIsTheBestThatFitsTheBudget) {
  const std::vector<std::uint8_t> rgb = testPicture(64, 48);
  const std::size_t atMax = encodeJpeg(rgb, 64, 48, kMaxQuality).size();
  const std::size_t atMin = encodeJpeg(rgb, 64, 48, kMinQuality).size();
  ASSERT_LT(atMin, atMax);

  const EncodedPicture roomy = encodeJpegWithin(rgb, 64, 48, static_cast<int>(atMax) + 100);
  EXPECT_EQ(roomy.quality, kMaxQuality);

  // A target midway between the two extremes forces a quality strictly between them.
  const int target = static_cast<int>((atMin + atMax) / 2);
  const EncodedPicture fitted = encodeJpegWithin(rgb, 64, 48, target);
  EXPECT_LE(static_cast<int>(fitted.bytes.size()), target);
  EXPECT_GT(fitted.quality, kMinQuality);
  EXPECT_LT(fitted.quality, kMaxQuality);
  // One step more quality must overshoot the target, which shows that the search did not stop too
  // early.
  EXPECT_GT(static_cast<int>(encodeJpeg(rgb, 64, 48, fitted.quality + 1).size()), target);
  EXPECT_EQ(fitted.bytes, encodeJpeg(rgb, 64, 48, fitted.quality));

  // No JPEG fits in 10 bytes: the lowest quality is returned even though it exceeds the budget.
  const EncodedPicture tooSmall = encodeJpegWithin(rgb, 64, 48, 10);
  EXPECT_EQ(tooSmall.quality, kMinQuality);
  EXPECT_EQ(tooSmall.bytes.size(), atMin);
}

} // namespace
} // namespace artgen
