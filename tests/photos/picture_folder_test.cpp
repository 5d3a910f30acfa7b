#include "pictures/picture_catalogue.h"
#include "pictures/picture_folder.h"
#include "show/picture_slots.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test reads the folder.
void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The lookup result is used without a check, so the id must be in the catalogue. That is why
// 999.jpg below is written with the bytes of another picture.
std::vector<std::uint8_t> fits(std::int32_t id) {
  const CataloguePicture* picture = findCataloguePicture(id);
  return fixture::makeJpeg({.width = picture->width, .height = picture->height, .red = 200});
}

TEST(PictureSlotsTest, AreTheStillsAndWidePicturesTheLoopShowsAndNothingElse) {
  EXPECT_EQ(
      std::vector<std::int32_t>(kPictureSlots.begin(), kPictureSlots.end()),
      (std::vector<std::int32_t>{166, 270, 325, 326, 327, 328, 329, 330, 332, 333, 334, 335, 336, 338, 339}));
  // Being in the catalogue is not enough to be a slot: 172 and 360 have sizes there, as fits()
  // relies on below. 331 lies between two slots, so a plain range check would wrongly accept it.
  for (const std::int32_t id : {360, 172, 183, 271, 319, 358, 182, 331}) EXPECT_FALSE(isPictureSlot(id)) << id;
}

TEST(PictureFolderTest, APictureThatFitsItsSlotStandsInForTheShowsOwn) {
  const apptest::TemporaryFolder folder;
  // Written as 334 then 326 but expected back as 326 then 334: the result is ordered by id,
  // whatever order the folder lists its files in.
  write(fs::path(folder.path()) / "334.jpg", fits(334));
  write(fs::path(folder.path()) / "326.jpg", fits(326));
  const auto pictures = picture_folder::readPictureFolder(folder.path());
  EXPECT_TRUE(pictures.notes.empty()) << pictures.notes.front();
  ASSERT_EQ(pictures.standIns.size(), 2u);
  EXPECT_EQ(pictures.standIns[0].id, 326);
  EXPECT_EQ(pictures.standIns[1].id, 334);
  EXPECT_EQ(pictures.standIns[1].typeName, u"JPG");
  // The file's bytes must come through unchanged, not encoded again. The comparison works because
  // makeJpeg gives the same bytes for the same input.
  EXPECT_EQ(pictures.standIns[1].bytes, fits(334));
}

TEST(PictureFolderTest, EveryFileThatCannotStandInIsNamedOnceWithWhy) {
  const apptest::TemporaryFolder folder;
  const fs::path dir(folder.path());
  struct Case {
    const char* name;
    std::string why;
  };
  // A sound picture, used where the file's name or length is what must be refused.
  const std::vector<std::uint8_t> good = fits(334);
  write(dir / "166.jpg", fixture::makeJpeg({.width = 240, .height = 131}));
  write(dir / "325.jpg", fixture::makeJpeg({.width = 240, .height = 320, .progressive = true}));
  write(dir / "329.jpg", fixture::makeJpeg({.width = 240, .height = 130, .kind = fixture::JpegKind::greyscale}));
  write(dir / "330.jpg", fixture::cutShort(fits(330), 400));
  write(dir / "332.jpg", {'n', 'o', 'p', 'e'});
  // Both have the size the catalogue gives them, so only their not being slots can keep them out.
  write(dir / "172.jpg", fits(172));
  write(dir / "360.jpg", fits(360));
  write(dir / "999.jpg", good);
  write(dir / "0334.jpg", good);
  fs::create_directory(dir / "333.jpg");
  // The target is a proper picture for 335, so the link itself is the reason for the refusal. The
  // target's own name is no picture id, and it gets no note.
  write(dir / "elsewhere.jpg", fits(335));
  fs::create_symlink(dir / "elsewhere.jpg", dir / "335.jpg");
  {
    // Sparse: larger than any picture of the show may be, without the disk.
    std::ofstream big(dir / "336.jpg", std::ios::binary);
    big.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
  }
  // The block above has closed the stream, so the JPEG bytes are on disk before the file is
  // stretched to one byte over the limit.
  fs::resize_file(dir / "336.jpg", picture_folder::kMaxPictureBytes + 1);
  write(dir / "notes.txt", {'h', 'i'});

  const Case cases[] = {
      {"166.jpg", "is 240x131 pixels; the catalogue says 240x320"},
      {"325.jpg", "progressive"},
      {"329.jpg", "greyscale"},
      {"330.jpg", "cut short"},
      {"332.jpg", "not a JPEG file"},
      {"333.jpg", "not a regular file"},
      {"335.jpg", "a link"},
      {"336.jpg", "larger than 4 MiB"},
      {"172.jpg", "a frame of a run or the title"},
      {"360.jpg", "a frame of a run or the title"},
      {"999.jpg", "the show has no picture 999"},
      {"0334.jpg", "not the name the show looks for (334.jpg)"},
  };
  const auto pictures = picture_folder::readPictureFolder(folder.path());
  EXPECT_TRUE(pictures.standIns.empty());
  // Twelve notes for twelve cases, each found by its own path below, leaves no room for a second
  // note on a file or for one about elsewhere.jpg or notes.txt.
  EXPECT_EQ(pictures.notes.size(), std::size(cases));
  for (const Case& c : cases) {
    const std::string path = folder.path() + "/" + c.name;
    // Matching the full path at the start keeps the notes apart: the one for 0334.jpg also
    // mentions 334.jpg further on.
    const auto note = std::find_if(pictures.notes.begin(), pictures.notes.end(),
                                   [&](const std::string& n) { return n.starts_with(path + ": "); });
    ASSERT_NE(note, pictures.notes.end()) << c.name;
    EXPECT_THAT(*note, HasSubstr(c.why)) << c.name;
  }
}

TEST(PictureFolderTest, AFolderThatIsNotThereIsNamedAndTheShowKeepsItsOwnPictures) {
  const apptest::TemporaryFolder folder;
  const std::string missing = folder.path() + "/not-here";
  const auto pictures = picture_folder::readPictureFolder(missing);
  EXPECT_TRUE(pictures.standIns.empty());
  ASSERT_EQ(pictures.notes.size(), 1u);
  EXPECT_THAT(pictures.notes[0], HasSubstr(missing + ": not a folder"));
}

// A settings panel's Browse… hands over a file: the folder that holds it is read.
TEST(PictureFolderTest, AFileNamedStandsForTheFolderThatHoldsIt) {
  const apptest::TemporaryFolder folder;
  write(fs::path(folder.path()) / "334.jpg", fits(334));
  write(fs::path(folder.path()) / "326.jpg", fits(326));
  // Both pictures are expected, not just the one named in the path.
  const auto pictures = picture_folder::readPictureFolder(folder.path() + "/334.jpg");
  EXPECT_TRUE(pictures.notes.empty()) << pictures.notes.front();
  ASSERT_EQ(pictures.standIns.size(), 2u);
  EXPECT_EQ(pictures.standIns[0].id, 326);
  EXPECT_EQ(pictures.standIns[1].id, 334);
}

// Photos straight from a camera, or nothing at all: one line that says what
// the folder should hold and which program makes it, whatever else is there.
TEST(PictureFolderTest, AFolderWithoutPicturesOfTheShowGetsOneLineNamingTheToolThatMakesThem) {
  const apptest::TemporaryFolder photos;
  const fs::path dir(photos.path());
  write(dir / "IMG_0001.jpg", fits(334));
  write(dir / "IMG_0002.JPG", fits(334));
  write(dir / "1.jpg", fits(334));
  write(dir / "999.jpg", fits(334));
  write(dir / "360.jpg", fits(360));
  const apptest::TemporaryFolder empty;
  // The same folder given directly and through a file in it, then an empty folder: all three must
  // give the same kind of line.
  for (const std::string& given : {photos.path(), photos.path() + "/IMG_0001.jpg", empty.path()}) {
    const auto pictures = picture_folder::readPictureFolder(given);
    EXPECT_TRUE(pictures.standIns.empty()) << given;
    // 999.jpg and 360.jpg get a note each in the test of refused files, where slot names are
    // present too. Here no file bears a slot's name, and the single line replaces those notes.
    ASSERT_EQ(pictures.notes.size(), 1u) << given;
    const std::string folder = given.ends_with(".jpg") ? photos.path() : given;
    EXPECT_THAT(pictures.notes[0], HasSubstr(folder + ": holds none of the show's pictures (<id>.jpg"));
    EXPECT_THAT(pictures.notes[0], HasSubstr("vorlex-pictures PHOTOS --into FOLDER"));
    EXPECT_THAT(pictures.notes[0], ::testing::EndsWith("the show's own pictures are shown"));
  }
}

TEST(PictureFolderTest, AFileThatCannotBeOpenedIsNamed) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens a file whatever its mode";
  const apptest::TemporaryFolder folder;
  const fs::path path = fs::path(folder.path()) / "339.jpg";
  // Written in full before its mode is cleared, so opening it is the only step that can fail.
  write(path, fits(339));
  ::chmod(path.c_str(), 0);
  const auto pictures = picture_folder::readPictureFolder(folder.path());
  EXPECT_TRUE(pictures.standIns.empty());
  ASSERT_EQ(pictures.notes.size(), 1u);
  EXPECT_THAT(pictures.notes[0], HasSubstr("339.jpg: cannot be opened"));
}

} // namespace
