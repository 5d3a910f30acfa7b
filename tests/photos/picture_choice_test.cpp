#include "programs/vorlex-pictures/picture_options.h"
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
  EXPECT_TRUE(std::get<photos::Options>(photos::parseOptions({"--help"})).help);
  EXPECT_TRUE(std::holds_alternative<std::string>(photos::parseOptions({"-h", "--bogus"})));
}

// The show's stills and wide pictures, by shape.
const std::vector<SlotShape> kSlots = {
    {166, {240, 320}}, {270, {480, 206}}, {325, {240, 320}}, {326, {646, 320}}, {327, {529, 320}},
    {328, {546, 298}}, {329, {240, 130}}, {334, {240, 131}}, {335, {240, 131}},
};

bool isWide(const SlotShape& slot) { return slot.shape.width > 240; }
bool isFullScreen(const SlotShape& slot) { return slot.shape.height == 320 && slot.shape.width == 240; }

TEST(SlotAssignmentTest, TheWidestPhotosGoToTheWidePicturesAndTheTallestToTheFullScreenOnes) {
  const std::vector<PhotoShape> photos = {
      {"square.jpg", {1000, 1000}}, {"panorama.jpg", {4000, 1000}}, {"tall.jpg", {600, 1200}},
      {"wide.jpg", {3000, 1000}},   {"photo.jpg", {1500, 1000}},
  };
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

} // namespace
