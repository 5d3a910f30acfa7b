/*
 * Checks the table returned by catalogue(): which ids it holds, their sizes, how frames are
 * numbered within a run, and the byte budgets. The tests on ids and runs look entries up in a map
 * built by byId, while the budget test walks the table itself. kGroups is the expected content
 * that the first test compares against.
 */
#include "tools/artgen/catalogue.h"

#include <map>

#include <gtest/gtest.h>

namespace artgen {
namespace {

// Both ends belong to the group: {172, 181} stands for ten ids.
struct Group {
  int first;
  int last;
  int width;
  int height;
};

// The show's pictures by id and pixel size.
constexpr Group kGroups[] = {
    {166, 166, 240, 320}, {172, 181, 240, 131}, {182, 182, 242, 107}, {183, 226, 240, 131}, {270, 270, 480, 206},
    {271, 286, 240, 320}, {287, 305, 240, 131}, {306, 318, 240, 131}, {319, 319, 240, 130}, {320, 324, 240, 131},
    {325, 325, 240, 320}, {326, 326, 646, 320}, {327, 327, 529, 320}, {328, 328, 546, 298}, {329, 330, 240, 130},
    {331, 331, 240, 131}, {332, 333, 240, 130}, {334, 337, 240, 131}, {338, 339, 240, 130}, {340, 358, 240, 131},
    {359, 359, 240, 130}, {360, 360, 240, 320},
};

// emplace keeps the first entry of a repeated id, so a duplicate makes the map smaller than the
// table. The first test relies on that difference.
std::map<int, CatalogueEntry> byId() {
  std::map<int, CatalogueEntry> m;
  for (const CatalogueEntry& e : catalogue()) m.emplace(e.id, e);
  return m;
}

TEST(ArtgenCatalogue, HoldsEveryPictureOnceAtItsSize) {
  const std::map<int, CatalogueEntry> entries = byId();
  EXPECT_EQ(catalogue().size(), 147U);
  EXPECT_EQ(entries.size(), catalogue().size()) << "an id appears twice";
  std::size_t expected = 0;
  for (const Group& g : kGroups) {
    for (int id = g.first; id <= g.last; ++id) {
      ++expected;
      const auto it = entries.find(id);
      ASSERT_NE(it, entries.end()) << "missing id " << id;
      EXPECT_EQ(it->second.width, g.width) << "id " << id;
      EXPECT_EQ(it->second.height, g.height) << "id " << id;
    }
  }
  // Every expected id was found above, so equal counts leave no room for an extra one.
  EXPECT_EQ(expected, entries.size()) << "ids outside the show's groups";
}

TEST(ArtgenCatalogue, GapsHaveNoPicture) {
  const std::map<int, CatalogueEntry> entries = byId();
  for (int id = 167; id <= 171; ++id) EXPECT_EQ(entries.count(id), 0U) << id;
  for (int id = 227; id <= 269; ++id) EXPECT_EQ(entries.count(id), 0U) << id;
}

TEST(ArtgenCatalogue, RunsNumberTheirFramesFromTheFirstId) {
  struct Run {
    int first;
    int count;
    Kind kind;
  };
  // Runs need not match the size groups: the one from 306 covers 306 to 324, although 319 is one
  // row shorter than the others.
  const Run runs[] = {{172, 10, Kind::Ident},     {183, 44, Kind::TitleSequence}, {271, 16, Kind::LightBurst},
                      {287, 19, Kind::ChaseClip}, {306, 19, Kind::RunnerClip},    {340, 19, Kind::SparksClip}};
  const std::map<int, CatalogueEntry> entries = byId();
  for (const Run& r : runs)
    for (int k = 0; k < r.count; ++k) {
      // Frames count from 0, so id 175 is frame 3 of the run that starts at 172. A missing id
      // makes at() throw, which fails the test.
      const CatalogueEntry& e = entries.at(r.first + k);
      EXPECT_EQ(e.kind, r.kind) << e.id;
      EXPECT_EQ(e.frame, k) << e.id;
      EXPECT_EQ(e.frameCount, r.count) << e.id;
    }
}

TEST(ArtgenCatalogue, BudgetsAddUpToAboutTheShowsSize) {
  long total = 0;
  int largestId = 0;
  int largest = 0;
  for (const CatalogueEntry& e : catalogue()) {
    total += e.targetBytes;
    if (e.targetBytes > largest) {
      largest = e.targetBytes;
      largestId = e.id;
    }
  }
  // The total may lie between 950,000 and 1,250,000 bytes.
  EXPECT_NEAR(static_cast<double>(total), 1.1e6, 0.15e6);
  EXPECT_EQ(largestId, 327);
  EXPECT_LE(largest, 44 * 1024);
}

} // namespace
} // namespace artgen
