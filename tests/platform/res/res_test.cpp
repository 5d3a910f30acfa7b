/*
 * Checks how resources are found and read, using small tables the tests install themselves.
 * findResource turns a module, an id and a type, given by name or by number, into a handle.
 * loadResource and sizeofResource turn that handle into bytes and a length, or into null and 0
 * when they refuse it. The installed table is state shared by the whole process, so the fixture
 * installs it before each case and empties it afterwards.
 */
#include "platform/res/res.h"
#include "platform/res/diagnostics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

const std::uint8_t kPicture[] = {1, 2, 3};
const std::uint8_t kMenuBar[] = {4, 5};

// A row has either a type name with type number 0, or a null name with a numeric type. The tests
// need one of each.
const res::Entry kTable[] = {
    {u"JPG", 0, 166, kPicture, sizeof kPicture},
    {nullptr, res::RT_RCDATA, 102, kMenuBar, sizeof kMenuBar},
};

class ResTest : public testing::Test {
protected:
  void SetUp() override { res::installTable(kTable); }
  void TearDown() override { res::installTable({}); }
  static constexpr base::Instance module = base::kModuleInstance;
};

TEST_F(ResTest, FindsByTypeNameAndIdAndGivesTheBytes) {
  const res::Hrsrc found = res::findResource(module, 166, u"JPG");
  ASSERT_TRUE(found);
  // This compares addresses: the caller gets the installed array itself and not a copy.
  EXPECT_EQ(res::loadResource(module, found), kPicture);
  EXPECT_EQ(res::sizeofResource(module, found), 3u);
  EXPECT_TRUE(res::findResource(module, 166, u"jpg")) << "type names ignore ASCII case";
  EXPECT_TRUE(res::findResource(0, 166, u"JPG")) << "module 0 is the executable";
}

TEST_F(ResTest, FindsNumericTypesApartFromNamedOnes) {
  const res::Hrsrc found = res::findResource(module, 102, res::RT_RCDATA);
  ASSERT_TRUE(found);
  EXPECT_EQ(res::loadResource(module, found), kMenuBar);
  EXPECT_EQ(res::sizeofResource(module, found), 2u);
  // Both ids exist, but each under the other kind of type, so a lookup that went by id alone would
  // fail here.
  EXPECT_FALSE(res::findResource(module, 102, u"JPG"));
  EXPECT_FALSE(res::findResource(module, 166, res::RT_RCDATA));
}

TEST_F(ResTest, RefusesWhatIsNotThere) {
  EXPECT_FALSE(res::findResource(module, 227, u"JPG"));
  EXPECT_FALSE(res::findResource(module, 166, u"JPGX"));
  EXPECT_FALSE(res::findResource(module, 166, static_cast<const char16_t*>(nullptr)));
  EXPECT_FALSE(res::findResource(module + 1, 166, u"JPG")) << "another module holds nothing";
  EXPECT_EQ(res::loadResource(module, res::Hrsrc{}), nullptr);
  EXPECT_EQ(res::sizeofResource(module, res::Hrsrc{12345}), 0u);
}

TEST_F(ResTest, AHandleFromAReplacedTableIsRefused) {
  const res::Hrsrc old = res::findResource(module, 166, u"JPG");
  ASSERT_TRUE(old);
  // The rows are the same as before, yet installing them again retires the old handles. A new
  // lookup is needed, as the last check shows.
  res::installTable(kTable);
  EXPECT_EQ(res::loadResource(module, old), nullptr);
  EXPECT_EQ(res::sizeofResource(module, old), 0u);
  EXPECT_EQ(res::loadResource(module, res::findResource(module, 166, u"JPG")), kPicture);
}

TEST_F(ResTest, NotesTheReadsOnlyWhileAsked) {
  const res::Hrsrc picture = res::findResource(module, 166, u"JPG");
  const res::Hrsrc menuBar = res::findResource(module, 102, res::RT_RCDATA);
  res::loadResource(module, picture);
  res::device::noteReads(true);
  res::loadResource(module, picture);
  res::loadResource(module, res::Hrsrc{}); // nothing handed out: not noted
  res::loadResource(module, menuBar);
  const std::vector<res::device::Read> reads = res::device::takeReads();
  // Of the four loads above, the first came before noting was on and the third had an empty
  // handle, which leaves two.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].typeName, u"JPG");
  EXPECT_EQ(reads[0].id, 166);
  EXPECT_EQ(reads[1].typeName, u"");
  EXPECT_EQ(reads[1].type, res::RT_RCDATA);
  EXPECT_EQ(reads[1].id, 102);
  EXPECT_TRUE(res::device::takeReads().empty()) << "a take empties the notes";
  // This read is noted but not taken, so the next check can show that turning the notes off drops
  // it.
  res::loadResource(module, picture);
  res::device::noteReads(false);
  EXPECT_TRUE(res::device::takeReads().empty()) << "turning it off forgets";
  res::loadResource(module, picture);
  EXPECT_TRUE(res::device::takeReads().empty());
}

// Three pages and more of bytes that tell their places apart, in the
// program's read-only data.
constexpr auto kLargePicture = [] {
  std::array<std::uint8_t, 3 * 4096 + 100> bytes{};
  // The cast keeps the low byte: place 37 gives 260, which is stored as 4.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}();

TEST_F(ResTest, EveryResourceKeepsItsBytesWhileOthersAreLoaded) {
  const res::Entry table[] = {
      {u"JPG", 0, 300, kLargePicture.data(), kLargePicture.size()},
      {u"JPG", 0, 301, kPicture, sizeof kPicture},
  };
  res::installTable(table);
  // A stand-in's bytes are the layer's own copy in memory, not a file's.
  std::vector<std::uint8_t> standInBytes(kLargePicture.begin(), kLargePicture.end());
  res::installStandIns({{u"JPG", 0, 302, standInBytes}});
  // The later rounds load each resource again after the others, so bytes that were overwritten or
  // dropped in between would show.
  for (int round = 0; round < 3; ++round) {
    for (const std::int32_t id : {300, 302, 301}) {
      const res::Hrsrc found = res::findResource(module, id, u"JPG");
      const auto* bytes = static_cast<const std::uint8_t*>(res::loadResource(module, found));
      ASSERT_NE(bytes, nullptr) << id;
      const std::vector<std::uint8_t> now(bytes, bytes + res::sizeofResource(module, found));
      if (id == 301) {
        EXPECT_EQ(now, std::vector<std::uint8_t>(std::begin(kPicture), std::end(kPicture)));
      } else {
        EXPECT_EQ(now, standInBytes) << "resource " << id << ", round " << round;
      }
    }
  }
  res::installStandIns({});
}

} // namespace
