// Checks a packed resource table: linked with the table made from the
// stand-in artwork, and with the program's own when the artwork is built.

#include "pictures/picture_builder.h"
#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "platform/files/files.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/res/res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

// The suites carry the table's name (RESOURCE_TABLE), so that both programs'
// tests can be told apart.
#define VORLEX_JOIN2(a, b) a##b
// The extra step lets RESOURCE_TABLE expand before ## pastes it. Pasting in one step would use the
// name itself, so both programs would get the suite RESOURCE_TABLEPicturesTest.
#define VORLEX_JOIN(a, b) VORLEX_JOIN2(a, b)
#define PicturesTest VORLEX_JOIN(RESOURCE_TABLE, PicturesTest)
#define ContentTest VORLEX_JOIN(RESOURCE_TABLE, ContentTest)

namespace {

constexpr base::Instance kModule = base::kModuleInstance;
constexpr const char16_t* kTemporaryFile = u"Framewelltmp.jpg";

// Copies a resource out of the linked table. An id that is not there gives an empty vector, so
// code that indexes into the result asserts its size first.
std::vector<std::uint8_t> resourceBytes(std::int32_t id, std::uint16_t type) {
  const res::Hrsrc found = res::findResource(kModule, id, type);
  if (!found) {
    return {};
  }
  const auto* data = static_cast<const std::uint8_t*>(res::loadResource(kModule, found));
  return std::vector<std::uint8_t>(data, data + res::sizeofResource(kModule, found));
}

// Reads a little-endian word: the bytes 0x81 0x9C give 0x9C81, which is 40065. at() throws past
// the end, so a table that is too short fails the test.
std::uint16_t u16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The high half is widened before the shift. As a plain int, a half such as 0xFEEF would be
  // shifted into the sign bit.
  return u16At(b, at) | std::uint32_t{u16At(b, at + 2)} << 16;
}

class PicturesTest : public testing::Test {
protected:
  void SetUp() override { gdi::device::initScreen(); }
  // Runs after a failed ASSERT too, when the test has left with currentPicture still set. Zeroing
  // the global keeps a deleted handle from reaching the next test.
  void TearDown() override {
    if (currentPicture) {
      gdi::deleteObject(currentPicture);
    }
    currentPicture = {};
    gdi::device::reset();
  }
};

TEST_F(PicturesTest, EveryCataloguePictureDecodesToItsSize) {
  std::set<std::int32_t> widened;
  for (const CataloguePicture& picture : kPictureCatalogue) {
    loadPictureResource(picture.id);
    ASSERT_TRUE(currentPicture) << picture.id;
    gdi::BitmapDesc desc;
    ASSERT_TRUE(gdi::getBitmapInfo(currentPicture, &desc));
    EXPECT_EQ(desc.width, align4(picture.width)) << picture.id;
    EXPECT_EQ(desc.contentWidth, picture.width) << picture.id;
    EXPECT_EQ(desc.height, picture.height) << picture.id;
    if (desc.width != picture.width) {
      widened.insert(picture.id);
    }
    gdi::deleteObject(currentPicture);
    currentPicture = {};
  }
  // These are the pictures whose width align4 changes. A catalogue picture added with such a width
  // must be listed here too.
  EXPECT_EQ(widened, (std::set<std::int32_t>{182, 326, 327, 328}));
  EXPECT_FALSE(files::exists(kTemporaryFile));
}

TEST_F(PicturesTest, IdsWithoutAPictureLeaveCurrentPictureAtZeroAndWriteNoFile) {
  // A file is planted under the temporary name because a load that wrote and then deleted its own
  // would otherwise leave no trace.
  const files::Hfile planted = files::createForWrite(kTemporaryFile);
  std::uint32_t written = 0;
  files::write(planted, "x", 1, &written);
  files::close(planted);
  for (const CatalogueIdRange& range : kIdsWithoutPicture) {
    for (std::int32_t id = range.first; id <= range.last; ++id) {
      loadPictureResource(id);
      EXPECT_FALSE(currentPicture) << id;
    }
  }
  EXPECT_TRUE(files::exists(kTemporaryFile)) << "a load would have replaced and then deleted it";
  files::deleteFile(kTemporaryFile);
}

TEST(ContentTest, MenuBarDescriptionAndItsMenu) {
  // Two header words and seven for each button make 16 words, so the resource must be 32 bytes
  // long.
  const std::uint16_t words[] = {102,    2,                               // menu 102, 2 buttons
                                 0xFFFE, 40065, 0x04, 0x10, 40071, 0, 0,  // no image, submenu 0
                                 0,      40069, 0x04, 0x10, 0,     0, 1}; // image 0, submenu 1
  const std::vector<std::uint8_t> menuBar = resourceBytes(102, res::RT_RCDATA);
  ASSERT_EQ(menuBar.size(), sizeof words);
  for (std::size_t i = 0; i < std::size(words); ++i) {
    EXPECT_EQ(u16At(menuBar, i * 2), words[i]) << "word " << i;
  }
  // Header (version 0, size 0), then one item: last, command 40065, no text.
  EXPECT_EQ(resourceBytes(102, res::RT_MENU), (std::vector<std::uint8_t>{0, 0, 0, 0, 0x80, 0, 0x81, 0x9C, 0, 0}));
}

TEST(ContentTest, IconGroupsOverTheirImages) {
  struct Expected {
    std::uint8_t size, colours;
    std::uint16_t bits, id;
  };
  const std::pair<std::int32_t, std::vector<Expected>> groups[] = {
      {161, {{32, 0, 8, 1}, {16, 16, 4, 2}}},
      {162, {{16, 0, 8, 3}}},
  };
  for (const auto& [group, images] : groups) {
    const std::vector<std::uint8_t> dir = resourceBytes(group, res::RT_GROUP_ICON);
    // A 6-byte header and 14 bytes an image: group 161 with two images takes 34 bytes, group 162
    // with one takes 20. The unchecked dir[e] reads below rely on this assertion.
    ASSERT_EQ(dir.size(), 6 + 14 * images.size()) << group;
    EXPECT_EQ(u16At(dir, 2), 1); // icons
    EXPECT_EQ(u16At(dir, 4), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
      const std::size_t e = 6 + 14 * i;
      const Expected& want = images[i];
      EXPECT_EQ(dir[e], want.size);
      EXPECT_EQ(dir[e + 1], want.size);
      EXPECT_EQ(dir[e + 2], want.colours);
      EXPECT_EQ(u16At(dir, e + 6), want.bits);
      EXPECT_EQ(u16At(dir, e + 12), want.id);
      const std::vector<std::uint8_t> image = resourceBytes(want.id, res::RT_ICON);
      EXPECT_EQ(image.size(), u32At(dir, e + 8)) << "icon " << want.id;
      ASSERT_GE(image.size(), 40u);
      EXPECT_EQ(u32At(image, 0), 40u);
      EXPECT_EQ(u32At(image, 4), want.size);
      EXPECT_EQ(u32At(image, 8), want.size * 2u) << "colour rows and mask rows";
      EXPECT_EQ(u16At(image, 14), want.bits);
    }
  }
}

// A version block node: key, value bytes, children.
struct VersionNode {
  std::u16string key;
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;
};

// Reads one node and, by recursion, the children that fill the rest of its length. Three words
// come first (length, value length, type), then the zero-ended key, the value and the children,
// the last two starting on multiples of four. The rounding counts from the start of b, so the
// block must begin at offset 0.
VersionNode parseVersionNode(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t end) {
  const std::size_t length = u16At(b, at);
  const std::size_t valueLength = u16At(b, at + 2);
  const bool text = u16At(b, at + 4) == 1;
  EXPECT_LE(at + length, end);
  VersionNode node;
  std::size_t p = at + 6;
  for (; u16At(b, p) != 0; p += 2) {
    node.key += static_cast<char16_t>(u16At(b, p));
  }
  // Steps over the key's terminator and rounds up to four. For VS_VERSION_INFO, 15 characters from
  // offset 6 end at 36, the terminator ends at 38, and the value starts at 40.
  p = (p + 2 + 3) & ~std::size_t{3};
  // A text value gives its length in 16-bit characters, a binary one in bytes.
  const std::size_t valueBytes = text ? valueLength * 2 : valueLength;
  const auto from = b.begin() + static_cast<std::ptrdiff_t>(p);
  node.value.assign(from, from + static_cast<std::ptrdiff_t>(valueBytes));
  p = (p + valueBytes + 3) & ~std::size_t{3};
  while (p < at + length) {
    node.children.push_back(parseVersionNode(b, p, at + length));
    // A child's length leaves out the padding after it, so the step to the next one rounds up.
    p = (p + u16At(b, p) + 3) & ~std::size_t{3};
  }
  return node;
}

std::u16string textOf(const std::vector<std::uint8_t>& value) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < value.size() && u16At(value, i) != 0; i += 2) {
    text += static_cast<char16_t>(u16At(value, i));
  }
  return text;
}

TEST(ContentTest, VersionBlockSays1001ForLanguage0414InUnicode) {
  const std::vector<std::uint8_t> block = resourceBytes(1, res::RT_VERSION);
  // The root's header, key and 52-byte value end at 40 + 52 = 92, so a block with children is
  // longer.
  ASSERT_GT(block.size(), 92u);
  EXPECT_EQ(u16At(block, 0), block.size());
  const VersionNode root = parseVersionNode(block, 0, block.size());
  EXPECT_EQ(root.key, u"VS_VERSION_INFO");
  ASSERT_EQ(root.value.size(), 52u);
  EXPECT_EQ(u32At(root.value, 0), 0xFEEF04BDu);
  EXPECT_EQ(u32At(root.value, 8), 0x00010000u) << "file version 1.0";
  EXPECT_EQ(u32At(root.value, 12), 0x00000001u) << "file version .0.1";
  EXPECT_EQ(u32At(root.value, 16), 0x00010000u) << "product version 1.0";
  EXPECT_EQ(u32At(root.value, 20), 0x00000001u) << "product version .0.1";
  EXPECT_EQ(u32At(root.value, 36), 1u) << "an application";

  std::map<std::u16string, const VersionNode*> sections;
  for (const VersionNode& child : root.children) {
    sections[child.key] = &child;
  }
  // Needed before the lookups below, since operator[] on a missing key would add a null pointer
  // that is then followed.
  ASSERT_TRUE(sections.count(u"StringFileInfo") && sections.count(u"VarFileInfo"));
  const VersionNode& table = sections[u"StringFileInfo"]->children.at(0);
  // Language 0x0414 and code page 0x04B0 in hex digits. 0x04B0 is 1200, so the key agrees with the
  // two Translation words checked below.
  EXPECT_EQ(table.key, u"041404B0");
  std::map<std::u16string, std::u16string> strings;
  for (const VersionNode& s : table.children) {
    strings[s.key] = textOf(s.value);
  }
  EXPECT_EQ(strings[u"FileVersion"], u"1, 0, 0, 1");
  EXPECT_EQ(strings[u"ProductVersion"], u"1, 0, 0, 1");
  const VersionNode& translation = sections[u"VarFileInfo"]->children.at(0);
  EXPECT_EQ(translation.key, u"Translation");
  ASSERT_EQ(translation.value.size(), 4u);
  EXPECT_EQ(u16At(translation.value, 0), 0x0414);
  EXPECT_EQ(u16At(translation.value, 2), 1200);
}

} // namespace
