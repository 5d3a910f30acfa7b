/*
 * Loads pictures by id from a table of generated JPEGs and checks the global current picture, the
 * temporary file and the number of live bitmaps afterwards. The cases differ in what happens to
 * the picture held before: a good load replaces it, an unknown id or a picture without three
 * components leaves it, and a failed bitmap creation loses it. Data that is no JPEG ends the
 * process, so that case runs in a child. The current picture, the installed table and the device
 * are shared state, which the fixture sets up and clears around each test.
 */
#include "pictures/picture_decoder.h"

#include "platform/files/files.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "tests/support/forked_child.h"
#include "tests/pictures/jpeg_fixture.h"
#include "tests/pictures/test_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Has to match the name the loader uses; otherwise the checks that the file is gone would pass
// without testing anything.
constexpr const char16_t* kTemporaryFile = u"Framewelltmp.jpg";

// The last id is left out of the table on purpose; the others each have an entry.
enum Id : std::int32_t {
  kScreenPicture = 1, // 240x320, top-left pure red
  kWidePicture = 2,   // 646x320
  kGreyscale = 3,
  kCmyk = 4,
  kCutShort = 5,
  kJunkInside = 6,
  kProgressive = 7,
  kNotAJpeg = 8,
  kNoSuchPicture = 227,
};

fixture::TestTable makeTable() {
  using fixture::JpegKind;
  using fixture::makeJpeg;
  fixture::TestTable table;
  table.addJpg(kScreenPicture, makeJpeg({.width = 240, .height = 320, .red = 255}));
  table.addJpg(kWidePicture, makeJpeg({.width = 646, .height = 320}));
  table.addJpg(kGreyscale, makeJpeg({.width = 64, .height = 64, .kind = JpegKind::greyscale}));
  table.addJpg(kCmyk, makeJpeg({.width = 64, .height = 64, .kind = JpegKind::cmyk}));
  const auto frame = makeJpeg({.width = 240, .height = 131});
  // Keeping two thirds leaves the header whole and cuts the pixel data, so the picture can still
  // be decoded, with a warning.
  table.addJpg(kCutShort, fixture::cutShort(frame, frame.size() * 2 / 3));
  table.addJpg(kJunkInside, fixture::withJunkAfterStart(frame));
  table.addJpg(kProgressive, makeJpeg({.width = 240, .height = 131, .progressive = true}));
  const std::string text = "this is not a picture at all";
  table.addJpg(kNotAJpeg, std::vector<std::uint8_t>(text.begin(), text.end()));
  return table;
}

std::string readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

gdi::BitmapDesc describe(gdi::Bitmap bitmap) {
  gdi::BitmapDesc desc;
  EXPECT_TRUE(gdi::getBitmapInfo(bitmap, &desc));
  return desc;
}

class PictureDecoderTest : public testing::Test {
protected:
  void SetUp() override {
    gdi::device::initScreen();
    table_.install();
    // Only forgets the handle and deletes nothing; the previous test's teardown has already
    // deleted what it held.
    currentPicture = {};
  }
  void TearDown() override {
    // A loaded picture is never deleted by the tests themselves, so it is deleted here, before the
    // device is reset.
    if (currentPicture) {
      gdi::deleteObject(currentPicture);
    }
    currentPicture = {};
    // Also removes a file or link that a test planted at this name.
    files::deleteFile(kTemporaryFile);
    gdi::device::refuseBitmapCreation(false);
    gdi::device::reset();
    res::installTable({});
  }

  // A member, so it lives until after teardown has installed an empty table in its place.
  fixture::TestTable table_ = makeTable();
};

TEST_F(PictureDecoderTest, AScreenPictureBecomesTheCurrentPictureAndTheTemporaryFileGoes) {
  loadPictureResource(kScreenPicture);
  ASSERT_TRUE(currentPicture);
  const gdi::BitmapDesc desc = describe(currentPicture);
  EXPECT_EQ(desc.width, 240);
  EXPECT_EQ(desc.height, 320);
  EXPECT_EQ(desc.bitsPixel, 24);
  gdi::device::PixelView view;
  ASSERT_TRUE(gdi::device::view(currentPicture, &view));
  const gdi::Colour topLeft = view.at(0, 0);
  // The top-left block is pure red, and compression is lossy, hence limits instead of exact
  // values. Swapped channels would put the 255 in blue, and an upside-down picture would show the
  // gradient's bottom row here, whose first red sample is 189 before compression.
  EXPECT_GT(gdi::redOf(topLeft), 200) << "upright and in its true colours";
  EXPECT_LT(gdi::blueOf(topLeft), 80);
  EXPECT_FALSE(files::exists(kTemporaryFile));
}

TEST_F(PictureDecoderTest, AWidePictureIsWidenedToAMultipleOfFour) {
  loadPictureResource(kWidePicture);
  ASSERT_TRUE(currentPicture);
  const gdi::BitmapDesc desc = describe(currentPicture);
  EXPECT_EQ(desc.width, 648);
  // The real width is kept beside the widened one: 646 and 648.
  EXPECT_EQ(desc.contentWidth, 646);
  EXPECT_EQ(desc.height, 320);
}

TEST_F(PictureDecoderTest, AnIdWithNoPictureTouchesNeitherTheCurrentPictureNorTheFile) {
  // A file planted at the temporary name shows that nothing was written there.
  const files::Hfile planted = files::createForWrite(kTemporaryFile);
  std::uint32_t written = 0;
  ASSERT_TRUE(files::write(planted, "marker", 6, &written));
  // Closed before the load, so the marker text is on disk when it is read back.
  files::close(planted);

  loadPictureResource(kNoSuchPicture);
  EXPECT_FALSE(currentPicture);
  EXPECT_EQ(readHostFile(*files::resolve(kTemporaryFile)), "marker");

  loadPictureResource(kScreenPicture);
  const gdi::Bitmap held = currentPicture;
  loadPictureResource(kNoSuchPicture);
  // The unknown id is tried twice: with nothing held, and here with a picture held, which must
  // survive.
  EXPECT_EQ(currentPicture, held);
}

TEST_F(PictureDecoderTest, LoadingWhileAPictureIsHeldDeletesTheOldOne) {
  loadPictureResource(kScreenPicture);
  const gdi::Bitmap old = currentPicture;
  ASSERT_TRUE(old);
  // One before and one after the second load: the old bitmap is deleted, not merely forgotten.
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 1u);

  loadPictureResource(kWidePicture);
  EXPECT_TRUE(currentPicture);
  EXPECT_NE(currentPicture, old);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 1u);
  gdi::BitmapDesc desc;
  EXPECT_FALSE(gdi::getBitmapInfo(old, &desc)) << "the old bitmap was deleted";
}

TEST_F(PictureDecoderTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
  // The process id keeps test runs going on at the same time from sharing the target file.
  const std::string target = testing::TempDir() + "pictures_link_target_" + std::to_string(getpid());
  std::ofstream(target) << "someone else's file";
  const std::string link = *files::resolve(kTemporaryFile);
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

  loadPictureResource(kScreenPicture);
  EXPECT_TRUE(currentPicture);
  // Writing through the link would have replaced this text.
  EXPECT_EQ(readHostFile(target), "someone else's file");
  struct stat st {};
  // lstat looks at the link itself, so a link left in place would be found whatever it points to.
  EXPECT_NE(lstat(link.c_str(), &st), 0) << "the temporary name is gone after the load";
  std::remove(target.c_str());
}

TEST_F(PictureDecoderTest, PicturesWithoutThreeBytesAPixelAreRefused) {
  loadPictureResource(kScreenPicture);
  const gdi::Bitmap held = currentPicture;
  // One and four components a pixel. The refusal comes after the temporary file is written, yet
  // the file must be gone and the held picture untouched.
  for (const std::int32_t id : {kGreyscale, kCmyk}) {
    loadPictureResource(id);
    EXPECT_EQ(currentPicture, held) << id;
    EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 1u) << id;
    EXPECT_FALSE(files::exists(kTemporaryFile)) << id;
  }
}

TEST_F(PictureDecoderTest, DamagedButDecodableDataWarnsOnStandardErrorAndStillGivesAPicture) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {kCutShort, "Premature end of JPEG file"},
      {kJunkInside, "extraneous bytes before marker"},
  };
  for (const auto& [id, warning] : cases) {
    // The decoder's warnings go to standard error, so they are captured around the load alone.
    testing::internal::CaptureStderr();
    loadPictureResource(id);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find(warning), std::string::npos) << id << ": " << messages;
    ASSERT_TRUE(currentPicture) << id;
    EXPECT_EQ(describe(currentPicture).width, 240);
    EXPECT_EQ(describe(currentPicture).height, 131);
    EXPECT_FALSE(files::exists(kTemporaryFile));
  }
}

TEST_F(PictureDecoderTest, AProgressivePictureStillDecodes) {
  loadPictureResource(kProgressive);
  ASSERT_TRUE(currentPicture);
  EXPECT_EQ(describe(currentPicture).height, 131);
}

TEST_F(PictureDecoderTest, WhenThePlatformMakesNoBitmapTheOldPictureGoesAndNoneIsHeld) {
  loadPictureResource(kScreenPicture);
  gdi::device::refuseBitmapCreation(true);
  loadPictureResource(kWidePicture);
  // Unlike a refused picture, a failed creation does not bring the old one back: it is already
  // deleted, so the handle must be empty and not stale.
  EXPECT_FALSE(currentPicture);
  EXPECT_EQ(gdi::device::liveObjects(gdi::Kind::bitmap), 0u);
  EXPECT_FALSE(files::exists(kTemporaryFile));
}

TEST_F(PictureDecoderTest, AResourceThatIsNotAJpegEndsTheProcessWithStatusOneAndLeavesNothingBehind) {
  // The child names its private directory on the first line, before the
  // library's message.
  const forked::ChildResult run = forked::runInChild(
      [] {
        // Sent and flushed before the load, because the load is expected to end the process.
        std::fprintf(stderr, "%s\n", files::privateDirectory().value_or("").c_str());
        std::fflush(stderr);
        loadPictureResource(kNotAJpeg);
        // Reached only if the load returns; the child would then report 0 and fail the check for
        // 1.
        return 0;
      },
      std::chrono::seconds(30));
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.standardError.find("Not a JPEG file"), std::string::npos) << run.standardError;
  const std::string directory = run.standardError.substr(0, run.standardError.find('\n'));
  // lstat on an empty path fails as well, so without this the last check would pass even if the
  // child had no directory.
  ASSERT_FALSE(directory.empty());
  struct stat st {};
  EXPECT_NE(lstat(directory.c_str(), &st), 0) << directory << " (and the temporary file in it) should be gone";
}

} // namespace
