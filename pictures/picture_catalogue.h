#pragma once
// The catalogue of the show's pictures: every "JPG" resource by id with its
// pixel size, and the ids in its range that have no picture.

#include <array>
#include <cstdint>

struct CataloguePicture {
  std::int32_t id;
  std::int32_t width;
  std::int32_t height;
};

struct CatalogueIdRange {
  std::int32_t first;
  std::int32_t last; // inclusive
};

inline constexpr std::int32_t kFirstPictureId = 166;
inline constexpr std::int32_t kLastPictureId = 360;
inline constexpr std::size_t kPictureCount = 147;

// In ascending id order.
extern const std::array<CataloguePicture, kPictureCount> kPictureCatalogue;

// The ids between the first and the last picture that have no resource (the
// long frame run asks for 227 to 268 and gets no picture for them).
inline constexpr std::array<CatalogueIdRange, 2> kIdsWithoutPicture{{{167, 171}, {227, 269}}};

// The catalogue's entry for id; null for an id with no picture.
const CataloguePicture* findCataloguePicture(std::int32_t id);
