/*
 * Checks that the catalogue and the list of ids without a picture together cover the whole id
 * range with no overlap, and pins the sizes of selected entries.
 */
#include "pictures/picture_catalogue.h"

#include <gtest/gtest.h>

namespace {

// Both ends of a range belong to it.
bool hasNoPicture(std::int32_t id) {
  for (const CatalogueIdRange& range : kIdsWithoutPicture) {
    if (id >= range.first && id <= range.last) {
      return true;
    }
  }
  return false;
}

TEST(PictureCatalogueTest, EveryIdFromFirstToLastIsEitherAPictureOrAGap) {
  EXPECT_EQ(kPictureCatalogue.front().id, kFirstPictureId);
  EXPECT_EQ(kPictureCatalogue.back().id, kLastPictureId);
  std::size_t pictures = 0;
  // Starts one before the first id and ends one after the last, so lookups just outside the range
  // are tested too.
  for (std::int32_t id = kFirstPictureId - 1; id <= kLastPictureId + 1; ++id) {
    const CataloguePicture* picture = findCataloguePicture(id);
    // The two sides must differ: an id has a picture or is a gap or out of range, never both and
    // never neither.
    EXPECT_NE(picture != nullptr, hasNoPicture(id) || id < kFirstPictureId || id > kLastPictureId) << id;
    if (picture != nullptr) {
      EXPECT_EQ(picture->id, id);
      ++pictures;
    }
  }
  // A fixed total catches an id moved from the catalogue to the gaps, which the check above would
  // accept.
  EXPECT_EQ(pictures, 147u);
}

TEST(PictureCatalogueTest, TheOddSizesAreWhereTheShowExpectsThem) {
  struct Case {
    std::int32_t id, width, height;
  };
  const Case cases[] = {{166, 240, 320}, {172, 240, 131}, {182, 242, 107}, {226, 240, 131}, {270, 480, 206},
                        {286, 240, 320}, {318, 240, 131}, {319, 240, 130}, {320, 240, 131}, {326, 646, 320},
                        {327, 529, 320}, {328, 546, 298}, {329, 240, 130}, {331, 240, 131}, {337, 240, 131},
                        {339, 240, 130}, {358, 240, 131}, {359, 240, 130}, {360, 240, 320}};
  for (const Case& c : cases) {
    const CataloguePicture* picture = findCataloguePicture(c.id);
    ASSERT_NE(picture, nullptr) << c.id;
    EXPECT_EQ(picture->width, c.width) << c.id;
    EXPECT_EQ(picture->height, c.height) << c.id;
  }
}

} // namespace
