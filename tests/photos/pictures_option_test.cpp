#include "common/system_facts.h"
#include "pictures/picture_folder.h"
#include "programs/vorlex-xscreensaver/saver_options.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(PicturesOptionTest, TheSaverTakesAFolderOfPictures) {
  const auto given = saver::parseOptions({"-root", "--pictures", "/some/where"}, nullptr);
  EXPECT_EQ(given.error, "");
  EXPECT_EQ(given.pictures, "/some/where");
  EXPECT_EQ(given.target, saver::Options::Target::rootWindow);
  EXPECT_FALSE(saver::parseOptions({}, nullptr).pictures.has_value());
  EXPECT_EQ(saver::parseOptions({"--pictures"}, nullptr).error, "--pictures needs a folder");
}

std::string builtInBytes() {
  const res::Hrsrc found = res::findResource(base::kModuleInstance, 334, kPictureResourceType);
  if (!found) return "none";
  return std::string(static_cast<const char*>(res::loadResource(base::kModuleInstance, found)),
                     res::sizeofResource(base::kModuleInstance, found));
}

// The folder given on the command line wins over the setting; a blank one is none.
TEST(PicturesOptionTest, TheOptionComesBeforeTheSettingAndABlankOneIsNone) {
  const apptest::TemporaryFolder folder;
  const auto jpeg = fixture::makeJpeg({.width = 240, .height = 131});
  std::ofstream(folder.path() + "/334.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  const std::string ours(jpeg.begin(), jpeg.end());

  ::setenv("VORLEX_PICTURES", (folder.path() + "/not-here").c_str(), 1);
  // The setting names a folder that does not exist, so a match can only come from the argument.
  picture_folder::usePictureFolder("test", folder.path());
  EXPECT_EQ(builtInBytes(), ours);
  picture_folder::usePictureFolder("test", std::string());
  EXPECT_EQ(builtInBytes(), ours) << "a blank folder left the stand-ins alone";

  ::setenv("VORLEX_PICTURES", folder.path().c_str(), 1);
  // Emptied first, so that the match below proves the setting was read and is not left over from
  // the earlier call.
  res::installStandIns({});
  picture_folder::usePictureFolder("test");
  EXPECT_EQ(builtInBytes(), ours);
  res::installStandIns({});
  ::unsetenv("VORLEX_PICTURES");
}

} // namespace
