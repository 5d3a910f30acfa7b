// The resource packer as a program: good artwork gives a table, unfit artwork
// fails the run naming every file.

#include "tests/pictures/fixture_art.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/support/forked_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using fixture::JpegKind;
using fixture::makeJpeg;

// Runs the packer as a child process on a folder of fixture artwork and judges it by its exit
// code, its standard error and the table it leaves. SetUp writes a full set of pictures, a test
// may then spoil some of them, and pack runs the program on whatever is in the folder. The frame
// built here has the right size for the ids 172 to 178, so damaged copies of it fail for their
// damage and not for their size.
std::vector<std::uint8_t> goodFrame() { return makeJpeg({.width = 240, .height = 131}); }

class RespackProgramTest : public testing::Test {
protected:
  void SetUp() override {
    // Process id and test name together keep tests that run side by side out of each other's
    // folders.
    folder_ = testing::TempDir() + "respack_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(fixture::writeFixtureArt(folder_ + "/art"));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Truncating drops the old picture entirely, so no tail of it follows shorter bytes. An id
  // without a file gets a new one, which the test of unfit pictures relies on for 227.
  void replace(std::int32_t id, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(art(id), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string art(std::int32_t id) const { return folder_ + "/art/" + std::to_string(id) + ".jpg"; }
  std::string output() const { return folder_ + "/table.cpp"; }
  forked::ChildResult pack() const {
    const std::string art = folder_ + "/art";
    const std::string table = output();
    return forked::runInChild(
        [&] {
          // On success execl does not return, so the lines after it run only when the program
          // could not be started. Their 127 differs from the 0 and 1 the tests expect. The cast
          // matters because a variadic call needs a real null pointer to end its arguments.
          execl(VORLEX_RESPACK, VORLEX_RESPACK, art.c_str(), table.c_str(), static_cast<char*>(nullptr));
          std::perror("execl");
          return 127;
        },
        std::chrono::seconds(60));
  }

  std::string folder_;
};

TEST_F(RespackProgramTest, GoodArtworkGivesATableThatInstallsItself) {
  const forked::ChildResult run = pack();
  EXPECT_EQ(run.code, 0) << run.standardError;
  std::ifstream in(output());
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(source.find("res::installTable(kTable)"), std::string::npos);
  // 360 is the highest picture id the show has.
  EXPECT_NE(source.find("{u\"JPG\", 0, 360, "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(output() + ".partial"));
}

// All nine faults go into one run, so a packer that stopped at the first bad file would fail here.
TEST_F(RespackProgramTest, EveryUnfitPictureFailsTheRunNamingItsFile) {
  const std::vector<std::uint8_t> frame = goodFrame();
  const std::string text = "plain text";
  std::filesystem::remove(art(166));
  replace(172, makeJpeg({.width = 240, .height = 130}));
  replace(173, makeJpeg({.width = 240, .height = 131, .progressive = true}));
  replace(174, makeJpeg({.width = 240, .height = 131, .kind = JpegKind::greyscale}));
  replace(175, makeJpeg({.width = 240, .height = 131, .kind = JpegKind::cmyk}));
  replace(176, std::vector<std::uint8_t>(text.begin(), text.end()));
  // The first half still begins as a JPEG file does, so the reason has to be the missing end and
  // not a wrong file type.
  replace(177, fixture::cutShort(frame, frame.size() / 2));
  replace(178, fixture::withJunkAfterStart(frame));
  replace(227, frame); // an id the catalogue has no picture for
  // The temporary stream closes at the end of this statement, so the old table is on disk before
  // the packer starts.
  std::ofstream(output()) << "a table from an earlier run";

  const forked::ChildResult run = pack();
  EXPECT_EQ(run.code, 1);
  const std::pair<std::int32_t, const char*> expected[] = {
      {166, "missing"},   {172, "is 240x130 pixels"}, {173, "progressive"},
      {174, "greyscale"}, {175, "four components"},   {176, "not a JPEG file"},
      {177, "cut short"}, {178, "corrupt"},           {227, "the catalogue has no picture 227"},
  };
  for (const auto& [id, reason] : expected) {
    // Path and reason are searched for as one string, so a reason printed beside the wrong file
    // does not count.
    EXPECT_NE(run.standardError.find(art(id) + ": " + reason), std::string::npos) << id << " in:\n"
                                                                                  << run.standardError;
  }
  EXPECT_EQ(run.standardError.find(art(179)), std::string::npos) << "a good picture is not named";
  EXPECT_FALSE(std::filesystem::exists(output())) << "no stale table is left to be built";
}

} // namespace
