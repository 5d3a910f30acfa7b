/*
 * Feeds generated JPEGs, good and damaged, to the check that decides whether a picture can be
 * used, and expects a specific reason for each refusal. A second test covers the search for the
 * frame marker, which tells baseline from progressive and extended files.
 */
#include "tests/pictures/jpeg_fixture.h"
#include "pictures/jpeg_frame.h"
#include "pictures/picture_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixture::JpegKind;
using fixture::makeJpeg;

// The one good picture; the cut and junk cases are made from it, so the damage is all that
// differs.
std::vector<std::uint8_t> goodFrame() { return makeJpeg({.width = 240, .height = 131}); }

TEST(PictureCheckTest, RefusesEveryPictureTheShowCannotUseAndSaysWhy) {
  const std::vector<std::uint8_t> good = goodFrame();
  const std::string text = "GIF89a, not what we want";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> jpeg;
    const char* reason; // empty: accepted
  };
  const Case cases[] = {
      {"baseline colour", good, ""},
      {"wrong size", makeJpeg({.width = 240, .height = 130}), "is 240x130 pixels; the catalogue says 240x131"},
      {"progressive", makeJpeg({.width = 240, .height = 131, .progressive = true}), "progressive"},
      {"greyscale", makeJpeg({.width = 240, .height = 131, .kind = JpegKind::greyscale}), "greyscale"},
      {"CMYK", makeJpeg({.width = 240, .height = 131, .kind = JpegKind::cmyk}), "four components"},
      {"extended frame", makeJpeg({.width = 240, .height = 131, .quality = 1, .forceBaseline = false}),
       "not baseline (frame marker 0xC1)"},
      {"not a JPEG", std::vector<std::uint8_t>(text.begin(), text.end()), "not a JPEG file"},
      {"empty", {}, "not a JPEG file"},
      {"cut short", fixture::cutShort(good, good.size() / 2), "cut short: Premature end of JPEG file"},
      {"cut inside the header", fixture::cutShort(good, 100), "cut short inside its header"},
      {"junk inside", fixture::withJunkAfterStart(good), "corrupt: Corrupt JPEG data"},
  };
  for (const Case& c : cases) {
    // The cases are all held against 240 by 131, the size of the good frame.
    const std::string why = picture_check::checkPicture(c.jpeg, 240, 131);
    if (std::string(c.reason).empty()) {
      // An accepted picture must give exactly an empty string. Searching for an empty reason would
      // succeed in any text, so this case needs its own comparison.
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST(JpegFrameTest, FindsTheFrameMarkerPastOtherSegmentsAndStopsAtTheScan) {
  EXPECT_EQ(picture_check::frameMarker(goodFrame()), std::optional<std::uint8_t>{0xC0});
  EXPECT_EQ(picture_check::frameMarker(makeJpeg({.progressive = true})), std::optional<std::uint8_t>{0xC2});
  // A scan marker (0xDA) comes before the frame marker (0xC0). After it comes compressed data, so
  // the search has to stop there and not report the later bytes.
  const std::vector<std::uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0};
  EXPECT_EQ(picture_check::frameMarker(scanFirst), std::nullopt);
  // The segment claims a length of 0x4000, or 16384 bytes, far past the end of these six; the
  // search must give up without reading beyond them.
  const std::vector<std::uint8_t> runsOut = {0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00};
  EXPECT_EQ(picture_check::frameMarker(runsOut), std::nullopt);
}

} // namespace
