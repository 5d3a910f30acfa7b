/*
 * Checks the decisions made before any picture is drawn, using sizes and names alone, with no
 * image files: reading the options, giving photos to slots, the size limits and cuts, and the
 * printing of file names. assignPhotos returns one photo index per slot, in slot order, so the
 * tests look up photos[chosen[i]] for slot i. The slot tables are written out by hand, and the
 * loop's order is compared with the program's own before the neighbour test relies on it.
 */
#include "programs/vorlex-pictures/photo_scale.h"
#include "programs/vorlex-pictures/picture_options.h"
#include "programs/vorlex-pictures/show_slots.h"
#include "programs/vorlex-pictures/shown_name.h"
#include "programs/vorlex-pictures/slot_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using photos::PhotoShape;
using photos::SlotShape;

TEST(PictureOptionsTest, ReadsPhotosAndTheFolderOrSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error; // empty: accepted
  };
  // After -- everything is a photo name, so the --into in the third case is not an option and the
  // folder counts as missing.
  const Case cases[] = {
      {{"a.jpg", "--into", "out"}, ""},
      {{"--into=out", "photos", "b.png"}, ""},
      {{"--", "-odd.jpg", "--into"}, "--into DIR is missing"},
      {{"a.jpg"}, "--into DIR is missing"},
      {{"a.jpg", "--into"}, "--into needs a folder"},
      {{"a.jpg", "--into="}, "--into needs a folder"},
      {{"--into", "out"}, "no photos given"},
      {{"a.jpg", "--into", "out", "--size", "3"}, "unknown option: --size"},
      {{"-x"}, "unknown option: -x"},
  };
  for (const Case& c : cases) {
    const auto parsed = photos::parseOptions(c.args);
    if (c.error.empty()) {
      ASSERT_TRUE(std::holds_alternative<photos::Options>(parsed)) << c.args[0];
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
      EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
  }
  const auto options = std::get<photos::Options>(photos::parseOptions({"x.jpg", "--into", "out", "y"}));
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"x.jpg", "y"}));
  EXPECT_EQ(options.into, "out");
  // Help is accepted with no photos and no folder, but an unknown option after -h is still an
  // error.
  EXPECT_TRUE(std::get<photos::Options>(photos::parseOptions({"--help"})).help);
  EXPECT_TRUE(std::holds_alternative<std::string>(photos::parseOptions({"-h", "--bogus"})));
}

// The show's stills and wide pictures, by shape.
const std::vector<SlotShape> kSlots = {
    {166, {240, 320}}, {270, {480, 206}}, {325, {240, 320}}, {326, {646, 320}}, {327, {529, 320}},
    {328, {546, 298}}, {329, {240, 130}}, {334, {240, 131}}, {335, {240, 131}},
};

// Wide goes by pixels across, not by ratio: 327 (529x320, ratio 1.65) counts, 329 (240x130, ratio
// 1.85) does not.
bool isWide(const SlotShape& slot) { return slot.shape.width > 240; }
bool isFullScreen(const SlotShape& slot) { return slot.shape.height == 320 && slot.shape.width == 240; }

TEST(SlotAssignmentTest, TheWidestPhotosGoToTheWidePicturesAndTheTallestToTheFullScreenOnes) {
  const std::vector<PhotoShape> photos = {
      {"square.jpg", {1000, 1000}}, {"panorama.jpg", {4000, 1000}}, {"tall.jpg", {600, 1200}},
      {"wide.jpg", {3000, 1000}},   {"photo.jpg", {1500, 1000}},
  };
  // Five photos fill nine pictures, so some repeat. By width over height they run panorama 4, wide
  // 3, photo 1.5, square 1, tall 0.5: wide pictures may take only the first two, full-screen ones
  // only the last two. Slot 270 has the widest ratio, so it must get the panorama.
  const auto chosen = photos::assignPhotos(kSlots, photos);
  ASSERT_EQ(chosen.size(), kSlots.size());
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const std::string& name = photos[chosen[i]].name;
    if (kSlots[i].id == 270) {
      EXPECT_EQ(name, "panorama.jpg");
    }
    if (isWide(kSlots[i])) {
      EXPECT_TRUE(name == "panorama.jpg" || name == "wide.jpg") << kSlots[i].id << name;
    }
    if (isFullScreen(kSlots[i])) {
      EXPECT_TRUE(name == "tall.jpg" || name == "square.jpg") << kSlots[i].id << name;
    }
  }
  EXPECT_EQ(photos[chosen[2]].name, "tall.jpg"); // 325, the last of the ranking
}

// Tries 1 to 12 photos of different shapes on nine pictures. With 4, all 4 must appear; with 12,
// nine different ones. No photos at all gives an empty choice, not nine entries.
TEST(SlotAssignmentTest, FewerPhotosThanPicturesAreReusedSoNoneIsLeftOutAndEveryPhotoIsUsed) {
  for (std::size_t count = 1; count <= kSlots.size() + 3; ++count) {
    std::vector<PhotoShape> photos;
    for (std::size_t i = 0; i < count; ++i) {
      photos.push_back({"p" + std::to_string(i), {static_cast<std::int32_t>(500 + 97 * i), 700}});
    }
    const auto chosen = photos::assignPhotos(kSlots, photos);
    ASSERT_EQ(chosen.size(), kSlots.size());
    const std::set<std::size_t> used(chosen.begin(), chosen.end());
    EXPECT_EQ(used.size(), std::min(count, kSlots.size())) << count << " photos";
    EXPECT_TRUE(std::all_of(chosen.begin(), chosen.end(), [&](std::size_t p) { return p < count; }));
  }
  EXPECT_TRUE(photos::assignPhotos(kSlots, {}).empty());
}

TEST(SlotAssignmentTest, TheSamePhotosInAnotherOrderGiveTheSameChoice) {
  std::vector<PhotoShape> photos = {
      {"b.jpg", {1000, 1000}},
      {"a.jpg", {1000, 1000}},
      {"c.jpg", {2000, 1000}},
      {"d.jpg", {800, 1000}},
  };
  // Indexes mean something else in each order, so names are compared. a.jpg and b.jpg have the
  // same shape, and breaking that tie by position would change the result once a comes first.
  auto names = [&](const std::vector<PhotoShape>& given) {
    std::vector<std::string> chosen;
    for (const std::size_t p : photos::assignPhotos(kSlots, given)) chosen.push_back(given[p].name);
    return chosen;
  };
  const auto first = names(photos);
  std::reverse(photos.begin(), photos.end());
  EXPECT_EQ(names(photos), first);
  std::rotate(photos.begin(), photos.begin() + 1, photos.end());
  EXPECT_EQ(names(photos), first);
}

// The show's fifteen slots in the order its loop plays them, each beside the
// next (and the last beside the first).
const std::vector<SlotShape> kLoop = {
    {328, {546, 298}}, {334, {240, 131}}, {335, {240, 131}}, {338, {240, 130}}, {336, {240, 131}},
    {166, {240, 320}}, {270, {480, 206}}, {329, {240, 130}}, {332, {240, 130}}, {325, {240, 320}},
    {326, {646, 320}}, {333, {240, 130}}, {327, {529, 320}}, {339, {240, 130}}, {330, {240, 130}},
};

std::vector<photos::Neighbours> loopNeighbours() {
  std::vector<photos::Neighbours> pairs;
  // The remainder closes the loop: index 14 is paired with index 0, so 330 is beside 328.
  for (std::size_t i = 0; i < kLoop.size(); ++i) pairs.push_back({i, (i + 1) % kLoop.size()});
  return pairs;
}

TEST(ShowSlotsTest, TheLoopPlaysItsSlotsInTheOrderTheTestsAssume) {
  const std::vector<SlotShape> slots = photos::showSlots();
  ASSERT_EQ(slots.size(), kLoop.size());
  // Pairs are compared by id because the same index may mean another slot in each list. Their
  // order counts too, so both lists must start at the same slot.
  std::vector<std::pair<std::int32_t, std::int32_t>> played;
  for (const auto& pair : photos::showNeighbours(slots))
    played.emplace_back(slots[pair.first].id, slots[pair.second].id);
  std::vector<std::pair<std::int32_t, std::int32_t>> expected;
  for (const auto& pair : loopNeighbours()) expected.emplace_back(kLoop[pair.first].id, kLoop[pair.second].id);
  EXPECT_EQ(played, expected);
}

TEST(SlotAssignmentTest, PicturesPlayedOneAfterTheOtherGetDifferentPhotosWhenThereAreEnough) {
  // Three is the least that can work: the loop has fifteen slots, an odd number, so two photos
  // taking turns would meet where the last slot comes round to the first.
  for (std::size_t count = 3; count <= kLoop.size() + 2; ++count) {
    std::vector<PhotoShape> photos;
    for (std::size_t i = 0; i < count; ++i) {
      photos.push_back({"p" + std::to_string(i), {static_cast<std::int32_t>(300 + 150 * i), 700}});
    }
    const auto chosen = photos::assignPhotos(kLoop, photos, loopNeighbours());
    for (const auto& pair : loopNeighbours()) {
      EXPECT_NE(chosen[pair.first], chosen[pair.second])
          << count << " photos: " << kLoop[pair.first].id << " and " << kLoop[pair.second].id;
    }
    // Keeping neighbours apart must not leave a photo out: up to fifteen are all used, and beyond
    // that none repeats.
    const std::set<std::size_t> used(chosen.begin(), chosen.end());
    EXPECT_EQ(used.size(), std::min(count, kLoop.size())) << count << " photos";
  }
  // One photo fills every slot.
  const auto alone = photos::assignPhotos(kLoop, {{"only.jpg", {800, 600}}}, loopNeighbours());
  EXPECT_EQ(std::set<std::size_t>(alone.begin(), alone.end()).size(), 1u);
}

TEST(PhotoScaleTest, BoundsFromTheHeaderAndTheCutOfEachSlot) {
  EXPECT_EQ(photos::sizeProblem({4000, 3000}), "");
  // The limit itself is allowed: this is exactly 100 million pixels, and the next case is
  // 100,010,000.
  EXPECT_EQ(photos::sizeProblem({10000, 10000}), "");
  EXPECT_EQ(photos::sizeProblem({10001, 10000}),
            "is 10001x10000 pixels, more than the 100 megapixels this tool reads");
  EXPECT_EQ(photos::sizeProblem({65535, 65535}),
            "is 65535x65535 pixels, more than the 100 megapixels this tool reads");
  // This is also longer than 50 to 1; the message about the thin side comes first.
  EXPECT_EQ(photos::sizeProblem({100000, 15}),
            "is 100000x15 pixels, too thin to fill a picture (at least 16 on each side)");
  EXPECT_EQ(photos::sizeProblem({0, 10}), "has no pixels");
  EXPECT_EQ(photos::sizeProblem({5000, 100}), "");
  EXPECT_EQ(photos::sizeProblem({100, 5001}),
            "is 100x5001 pixels, too narrow a strip to fill a picture (at most 50 times as long as it is wide)");
  // Decoded whole, 16-bit colour with transparency takes eight bytes a pixel.
  EXPECT_EQ(photos::sizeProblem({7000, 7000}, 8),
            "is 7000x7000 pixels of 8 bytes each, more than the 300 MB this tool decodes");
  // 49 million pixels at 6 bytes are 294 MB, under the limit; at 8 bytes they are 392 MB.
  EXPECT_EQ(photos::sizeProblem({7000, 7000}, 6), "");

  struct Cut {
    photos::Shape image, slot, cut;
  };
  // One side is kept whole and the other is rounded to the nearest pixel: 3000 * 320 / 646 =
  // 1486.07 gives 1486, and 16 * 320 / 646 = 7.93 gives 8.
  const Cut cuts[] = {
      {{4000, 3000}, {240, 320}, {2250, 3000}}, // a landscape photo to a portrait slot: cut across
      {{3000, 4000}, {646, 320}, {3000, 1486}}, // a portrait photo to a wide one: cut down
      {{240, 320}, {240, 320}, {240, 320}},     // the slot's own shape: whole
      {{100000, 16}, {240, 320}, {12, 16}},     // a strip: the cut is no bigger than its short side allows
      {{16, 100000}, {646, 320}, {16, 8}},
  };
  for (const Cut& c : cuts) {
    const photos::Shape cut = photos::cutToShapeOf(c.image, c.slot);
    EXPECT_EQ(cut.width, c.cut.width) << c.image.width << "x" << c.image.height;
    EXPECT_EQ(cut.height, c.cut.height) << c.image.width << "x" << c.image.height;
  }

  // Decoded just large enough for the largest cut, never larger than the photo...
  const photos::Shape kept = photos::keptSize({4896, 3672}, {{240, 320}, {646, 320}});
  // The wide slot decides: its cut spans the full 4896, so the photo is kept 646 across, while the
  // 240x320 slot needs only about 427. The height follows as 3672 * 646 / 4896 = 484.5, and 486
  // leaves room for rounding.
  EXPECT_EQ(kept.width, 646);
  EXPECT_LE(kept.height, 486);
  const photos::Shape small = photos::keptSize({60, 38}, {{240, 130}});
  EXPECT_EQ(small.width, 60);
  EXPECT_EQ(small.height, 38);
  // ... and never more than the bound, however thin the photo.
  const photos::Shape tall = photos::keptSize({1000, 100000}, {{646, 320}});
  // The added width and height allow for each side being rounded up.
  EXPECT_LE(std::int64_t{tall.width} * tall.height, photos::kMaxKeptPixels + tall.width + tall.height);
  // The photo must cover the slot, so the larger factor counts: 240 / 60 = 4 against 130 / 38 =
  // 3.4.
  EXPECT_DOUBLE_EQ(photos::enlargement({60, 38}, {240, 130}), 4.0);
}

TEST(ShownNameTest, ControlCharactersAndBytesThatAreNotUtf8AreEscaped) {
  // A backslash in a name is doubled, so it cannot be taken for an escape. Bytes that are not
  // valid UTF-8 are escaped one by one, while U+009B, validly encoded but a control character, is
  // shown by its code point. Its literal is split because a hex escape would swallow the 31 after
  // it. The last case gives its length, 10, so the NUL inside does not end the string.
  const std::pair<std::string, std::string> cases[] = {
      {"holiday/beach.jpg", "holiday/beach.jpg"},
      {"caf\xc3\xa9 \xe2\x98\x80.jpg", "caf\xc3\xa9 \xe2\x98\x80.jpg"},
      {"two\nlines.jpg", "two\\nlines.jpg"},
      {"\x1b[31mred\x1b[0m.jpg", "\\x1b[31mred\\x1b[0m.jpg"},
      {"tab\there\r", "tab\\there\\r"},
      {"back\\slash", "back\\\\slash"},
      {"latin1 \xe9t\xe9.jpg", "latin1 \\xe9t\\xe9.jpg"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"cut \xe2\x98", "cut \\xe2\\x98"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u009b31m"},
      {"del \x7f", "del \\x7f"},
      {std::string("nul \0 byte", 10), "nul \\x00 byte"},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(photos::shownName(name), shown) << shown;
}

} // namespace
