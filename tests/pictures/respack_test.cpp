/*
 * Checks the packing of artwork at two levels. The first tests pass JPEG bytes straight to
 * checkPicture and frameMarker and look at the reason or marker that comes back. The others run
 * the packer as a child process: the fixture writes a folder of artwork for each test, replace
 * swaps in unfit files, and pack gives back the exit status and the error text. What a run leaves
 * behind is then looked up on disk, and the folder is removed after the test.
 */
#include "tests/pictures/child_process.h"
#include "tests/pictures/fixture_art.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tools/respack/jpeg_frame.h"
#include "tools/respack/picture_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using fixture::JpegKind;
using fixture::makeJpeg;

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
    const std::string why = respack::checkPicture(c.jpeg, 240, 131);
    // Acceptance is compared whole, since searching any message for an empty reason would succeed.
    // Refusals match on a part, so the rest of the wording may change.
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST(JpegFrameTest, FindsTheFrameMarkerPastOtherSegmentsAndStopsAtTheScan) {
  EXPECT_EQ(respack::frameMarker(goodFrame()), std::optional<std::uint8_t>{0xC0});
  EXPECT_EQ(respack::frameMarker(makeJpeg({.progressive = true})), std::optional<std::uint8_t>{0xC2});
  // The scan marker 0xDA comes before the 0xC0, so that later frame marker must not be reported.
  const std::vector<std::uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0};
  EXPECT_EQ(respack::frameMarker(scanFirst), std::nullopt);
  // The segment claims 0x4000 bytes, 16384, but the data ends right after that length. The search
  // has to give up there.
  const std::vector<std::uint8_t> runsOut = {0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00};
  EXPECT_EQ(respack::frameMarker(runsOut), std::nullopt);
}

class RespackProgramTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = testing::TempDir() + "respack_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(fixture::writeFixtureArt(folder_ + "/art"));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Overwrites the whole file, or creates one where the id had none.
  void replace(std::int32_t id, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(art(id), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string art(std::int32_t id) const { return folder_ + "/art/" + std::to_string(id) + ".jpg"; }
  std::string output() const { return folder_ + "/table.cpp"; }
  fixture::ChildRun pack() const { return fixture::runProgram({VORLEX_RESPACK, folder_ + "/art", output()}); }

  std::string folder_;
};

TEST_F(RespackProgramTest, GoodArtworkGivesATableThatInstallsItself) {
  const fixture::ChildRun run = pack();
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream in(output());
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(source.find("res::installTable(kTable)"), std::string::npos);
  // The entry is matched through the comma after its id, so 3600 would not pass for 360.
  EXPECT_NE(source.find("{u\"JPG\", 0, 360, "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(output() + ".partial"));
}

TEST_F(RespackProgramTest, EveryUnfitPictureFailsTheRunNamingItsFile) {
  const std::vector<std::uint8_t> frame = goodFrame();
  const std::string text = "plain text";
  // One run gets all the faults at once, so the test also shows that the packer goes on past the
  // first unfit picture.
  std::filesystem::remove(art(166));
  replace(172, makeJpeg({.width = 240, .height = 130}));
  replace(173, makeJpeg({.width = 240, .height = 131, .progressive = true}));
  replace(174, makeJpeg({.width = 240, .height = 131, .kind = JpegKind::greyscale}));
  replace(175, makeJpeg({.width = 240, .height = 131, .kind = JpegKind::cmyk}));
  replace(176, std::vector<std::uint8_t>(text.begin(), text.end()));
  replace(177, fixture::cutShort(frame, frame.size() / 2));
  replace(178, fixture::withJunkAfterStart(frame));
  replace(227, frame); // an id the catalogue has no picture for
  // Planted so that its absence afterwards shows that the failed run removed it. The unnamed
  // stream closes at the end of this statement, before the packer starts.
  std::ofstream(output()) << "a table from an earlier run";

  const fixture::ChildRun run = pack();
  EXPECT_EQ(run.status, 1);
  const std::pair<std::int32_t, const char*> expected[] = {
      {166, "missing"},   {172, "is 240x130 pixels"}, {173, "progressive"},
      {174, "greyscale"}, {175, "four components"},   {176, "not a JPEG file"},
      {177, "cut short"}, {178, "corrupt"},           {227, "the catalogue has no picture 227"},
  };
  for (const auto& [id, reason] : expected) {
    // The path, a colon and the reason must stand together, so a reason reported for another file
    // does not count.
    EXPECT_NE(run.err.find(art(id) + ": " + reason), std::string::npos) << id << " in:\n" << run.err;
  }
  EXPECT_EQ(run.err.find(art(179)), std::string::npos) << "a good picture is not named";
  EXPECT_FALSE(std::filesystem::exists(output())) << "no stale table is left to be built";
}

} // namespace
