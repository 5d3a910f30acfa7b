/*
 * Runs the picture-making program as a command and judges it by its exit code, its two output
 * streams and the files it leaves behind. The tests put photos, or files that only look like
 * photos, into a scratch folder, pass quoted paths on the command line, and then compare or decode
 * the JPEGs that come out. GoogleTest builds a new fixture object for each test, so no test sees
 * another's scratch folder. Output files are named after picture ids, which ties them to the slot
 * list and to the sizes in the catalogue.
 */
#include "pictures/picture_catalogue.h"
#include "show/picture_slots.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/photos/program_run.h"
#include "tests/support/temporary_folder.h"
#include "pictures/picture_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using phototest::quoted;
using ::testing::HasSubstr;

class VorlexPictures : public ::testing::Test {
protected:
  // Static because GoogleTest calls it once, before the first fixture object of the suite exists.
  static void SetUpTestSuite() { phototest::startImageLibrary(); }

  // The arguments go into the command line as they are, so callers must quote each path
  // themselves; only the program's own path is quoted here.
  phototest::Run run(const std::string& arguments) {
    return phototest::runProgram(quoted(VORLEX_PICTURES) + " " + arguments, scratch_.path());
  }
  // Only joins strings. A nested name such as "photos/a.jpg" needs its folder created first.
  std::string path(const std::string& name) const { return scratch_.path() + "/" + name; }

  apptest::TemporaryFolder scratch_;
};

struct Mean {
  double red = 0, green = 0, blue = 0;
};

// Sums each channel over the interleaved red, green, blue bytes, then divides by the pixel count.
// A picture with no pixels would give 0/0, which is NaN, and a greater-than check on NaN fails
// rather than passes.
Mean meanColour(const std::string& file) {
  const auto picture = phototest::decodeJpeg(phototest::readBytes(file));
  Mean mean;
  const auto pixels = static_cast<double>(picture.rgb.size() / 3);
  for (std::size_t i = 0; i < picture.rgb.size() / 3; ++i) {
    mean.red += picture.rgb[i * 3];
    mean.green += picture.rgb[i * 3 + 1];
    mean.blue += picture.rgb[i * 3 + 2];
  }
  return {mean.red / pixels, mean.green / pixels, mean.blue / pixels};
}

TEST_F(VorlexPictures, MakesEverySlotsPictureFromMixedPhotosAndSkipsTheBrokenOne) {
  fs::create_directory(path("photos"));
  const std::string broken = phototest::writeMixedPhotos(path("photos"));
  // Guards the fixture itself: without a real orientation tag the run could succeed and prove
  // nothing about turned photos. In EXIF, 6 means a quarter turn clockwise is needed for display.
  ASSERT_EQ(phototest::orientationOf(path("photos/turned.jpg")), 6);

  const auto made = run(quoted(path("photos")) + " --into " + quoted(path("show")));
  ASSERT_EQ(made.code, 0) << made.err;
  // One unreadable photo among good ones is reported by name on standard error but does not change
  // the exit code, which was just checked to be 0.
  EXPECT_THAT(made.err, HasSubstr(broken + ": "));
  EXPECT_THAT(made.err, HasSubstr("skipped"));
  EXPECT_THAT(made.out, HasSubstr("picture 15 of 15"));

  std::size_t files = 0;
  // The iterator also returns names that start with a dot, so leftover working files are seen here
  // and would upset the count as well.
  for (const auto& entry : fs::directory_iterator(path("show"))) {
    ++files;
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
  }
  // Catches surplus files, which the loop over the ids below would not notice.
  EXPECT_EQ(files, kPictureSlots.size());
  for (const std::int32_t id : kPictureSlots) {
    const CataloguePicture* picture = findCataloguePicture(id);
    const std::string file = path("show/" + std::to_string(id) + ".jpg");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    // The check returns an empty string for an acceptable picture and a reason otherwise, so a
    // failure prints what was wrong.
    EXPECT_EQ(picture_check::checkPicture(phototest::readBytes(file), picture->width, picture->height), "")
        << file;
  }
}

TEST_F(VorlexPictures, WhatAStoppedRunLeftInTheFolderIsClearedAndAPictureThereIsReplaced) {
  phototest::writeJpegPhoto(path("photo.jpg"), 900, 600, {200, 30, 30});
  fs::create_directory(path("show"));
  // Both names start with a dot, which is what the loop after the run looks for.
  for (const char* left : {".vorlex-pictures-0123456789abcdef", ".166.jpg.partial"}) {
    std::ofstream(path("show/") + left) << "half a picture";
  }
  // This text is not a JPEG, so the final check can pass only if the run replaced the file.
  std::ofstream(path("show/166.jpg")) << "an old picture";
  const auto made = run(quoted(path("photo.jpg")) + " --into " + quoted(path("show")));
  ASSERT_EQ(made.code, 0) << made.err;
  for (const auto& entry : fs::directory_iterator(path("show"))) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
  }
  EXPECT_EQ(picture_check::checkPicture(phototest::readBytes(path("show/166.jpg")), 240, 320), "");
}

TEST_F(VorlexPictures, TheSamePhotosGiveTheSameFolderWhateverTheirOrder) {
  fs::create_directory(path("photos"));
  phototest::writeJpegPhoto(path("photos/a.jpg"), 900, 600, {200, 30, 30});
  phototest::writeGreyJpegPhoto(path("photos/b.jpg"), 400, 700);
  phototest::writePngPhoto(path("photos/c.png"), 1500, 500, {30, 30, 200});
  ASSERT_EQ(run(quoted(path("photos")) + " --into " + quoted(path("one"))).code, 0);
  // Same three photos, but named one by one, in another order, and with the option standing
  // between them.
  ASSERT_EQ(run(quoted(path("photos/c.png")) + " " + quoted(path("photos/a.jpg")) + " --into " +
                quoted(path("two")) + " " + quoted(path("photos/b.jpg")))
                .code,
            0);
  // Compares whole files byte for byte, so both the choice of photo for each slot and the JPEG
  // encoding have to be repeatable.
  for (const std::int32_t id : kPictureSlots) {
    const std::string name = std::to_string(id) + ".jpg";
    EXPECT_EQ(phototest::readBytes(path("one/" + name)), phototest::readBytes(path("two/" + name))) << name;
  }
}

TEST_F(VorlexPictures, APhotoTurnedByItsTagCountsAsTallAndGoesToTheFullScreenStills) {
  fs::create_directory(path("photos"));
  // Stored 1500 wide and 500 high, shown 500 wide and 1500 high: the taller of the two.
  phototest::writeTurnedJpegPhoto(path("photos/turned.jpg"), 500, 1500, {20, 40, 230});
  phototest::writeJpegPhoto(path("photos/wide.jpg"), 1400, 600, {230, 40, 20});
  ASSERT_EQ(run(quoted(path("photos")) + " --into " + quoted(path("show"))).code, 0);
  // The blue photo should fill these ids. Its blue is 230 against a red of 20, so a margin of 100
  // leaves ample room for compression. Were the tag ignored, it would count as 1500 by 500, wider
  // than the 1400 by 600 red photo, and the colours would change places.
  for (const std::int32_t id : {166, 325}) {
    const Mean mean = meanColour(path("show/" + std::to_string(id) + ".jpg"));
    EXPECT_GT(mean.blue, mean.red + 100) << id;
  }
  for (const std::int32_t id : {270, 326, 327, 328}) {
    const Mean mean = meanColour(path("show/" + std::to_string(id) + ".jpg"));
    EXPECT_GT(mean.red, mean.blue + 100) << id;
  }
}

TEST_F(VorlexPictures, APhotoTurnedByItsTagComesOutUpright) {
  phototest::writeTurnedBandsPhoto(path("turned.jpg"), 500, 1500);
  ASSERT_EQ(run(quoted(path("turned.jpg")) + " --into " + quoted(path("show"))).code, 0);
  const auto picture = phototest::decodeJpeg(phototest::readBytes(path("show/166.jpg")));
  // Which band a pixel is in: 0 red, 1 green, 2 blue.
  auto band = [&](int x, int y) {
    // A pixel starts at (y * width + x) * 3: in a picture 240 wide, (2, 160) is at byte 115206.
    // The position of the largest of its three bytes is the band number, which tolerates small
    // compression errors.
    const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
    return static_cast<int>(std::max_element(p, p + 3) - p);
  };
  const int middle = picture.height / 2;
  // Samples a few pixels in from the left and right edges at the same height; bands that lie
  // across the picture give the same answer at both ends.
  EXPECT_EQ(band(2, middle), band(picture.width - 3, middle)) << "the bands run down, not across";
  // Band numbers must rise from top to bottom, so a picture turned the wrong way round fails
  // although its bands still lie across.
  EXPECT_LT(band(picture.width / 2, 2), band(picture.width / 2, picture.height - 3)) << "upside down";
}

TEST_F(VorlexPictures, CropsAroundWhatCatchesTheEyeRatherThanTheMiddle) {
  // A wide photo cut to a portrait: the middle is flat grey, the detail is
  // near the right edge.
  phototest::writePhotoWithDetailAtRight(path("detail.jpg"), 1600, 400);
  ASSERT_EQ(run(quoted(path("detail.jpg")) + " --into " + quoted(path("show"))).code, 0);
  const auto picture = phototest::decodeJpeg(phototest::readBytes(path("show/166.jpg")));
  std::size_t bright = 0;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    // Grey has nearly equal channels, so it cannot have red above 200 and blue below 60 at once;
    // only the coloured detail is counted.
    bright += picture.rgb[i] > 200 && picture.rgb[i + 2] < 60 ? 1 : 0;
  }
  // At least a tenth of the pixels: for 240 by 320 that is more than 7680 of 76800.
  EXPECT_GT(bright, picture.rgb.size() / 3 / 10) << "the checks are not in the picture";
}

TEST_F(VorlexPictures, NoReadablePhotoIsExitTwoAndNothingIsWritten) {
  // Two different failures in one run: a file that exists but holds no picture, and a path that
  // does not exist.
  std::ofstream(path("notes.jpg")) << "not a photo";
  const auto made =
      run(quoted(path("notes.jpg")) + " " + quoted(path("missing.png")) + " --into " + quoted(path("show")));
  EXPECT_EQ(made.code, 2);
  EXPECT_THAT(made.err, HasSubstr(path("notes.jpg") + ": "));
  EXPECT_THAT(made.err, HasSubstr(path("missing.png") + ": no such file or folder"));
  EXPECT_THAT(made.err, HasSubstr("none of the photos given could be read"));
  // Not even the output folder may appear when there is nothing to put in it.
  EXPECT_FALSE(fs::exists(path("show")));
}

TEST_F(VorlexPictures, HelpAndAWrongCommandLine) {
  struct Case {
    std::string arguments;
    int code;
    std::string says; // on standard output for 0, standard error otherwise
  };
  // Help succeeds without an output folder, while the other lines each break one rule of the
  // command line.
  const Case cases[] = {
      {"--help", 0, "usage: vorlex-pictures PHOTO_OR_FOLDER... --into DIR"},
      {"a.jpg --frobnicate --into x", 2, "unknown option: --frobnicate"},
      {"a.jpg --into", 2, "--into needs a folder"},
      {"a.jpg", 2, "--into DIR is missing"},
  };
  for (const Case& c : cases) {
    const auto made = run(c.arguments);
    EXPECT_EQ(made.code, c.code) << c.arguments;
    EXPECT_THAT(c.code == 0 ? made.out : made.err, HasSubstr(c.says)) << c.arguments;
    if (c.code != 0) {
      // A wrong command line gets the usage text as well as the specific complaint, both on
      // standard error.
      EXPECT_THAT(made.err, HasSubstr("usage:")) << c.arguments;
    }
  }
}

} // namespace
