/*
 * Does the arithmetic on photo and slot sizes, with no image data involved. sizeProblem sets the
 * bounds the other functions rely on: they divide by the sides they are given, so those must be
 * positive. keptSize takes the largest enlargement among the slots, and cutToShapeOf finds the
 * part of an image that fills one slot.
 */
#include "programs/vorlex-pictures/photo_scale.h"

#include <algorithm>
#include <cmath>

namespace photos {

std::string sizeProblem(Shape photo, int bytesPerPixel) {
  const std::string size = std::to_string(photo.width) + "x" + std::to_string(photo.height);
  if (photo.width <= 0 || photo.height <= 0) return "has no pixels";
  // Multiplied in 64 bits, as two 32-bit sides can overflow; passing this test also keeps the
  // product with bytesPerPixel below small.
  if (std::int64_t{photo.width} * photo.height > kMaxPhotoPixels) {
    return "is " + size + " pixels, more than the " + std::to_string(kMaxPhotoPixels / 1'000'000) +
           " megapixels this tool reads";
  }
  if (std::int64_t{photo.width} * photo.height * bytesPerPixel > kMaxDecodedBytes) {
    return "is " + size + " pixels of " + std::to_string(bytesPerPixel) + " bytes each, more than the " +
           std::to_string(kMaxDecodedBytes / 1'000'000) + " MB this tool decodes";
  }
  if (photo.width < kMinPhotoSide || photo.height < kMinPhotoSide) {
    return "is " + size + " pixels, too thin to fill a picture (at least " + std::to_string(kMinPhotoSide) +
           " on each side)";
  }
  const std::int32_t longSide = std::max(photo.width, photo.height);
  const std::int32_t shortSide = std::min(photo.width, photo.height);
  // With a short side of 16, a long side of 800 passes and 801 is refused.
  if (std::int64_t{longSide} > std::int64_t{shortSide} * kMaxAspect) {
    return "is " + size + " pixels, too narrow a strip to fill a picture (at most " + std::to_string(kMaxAspect) +
           " times as long as it is wide)";
  }
  return {};
}

Shape cutToShapeOf(Shape image, Shape slot) {
  // Compared without division: the image is wider than the slot's shape when
  // width * slot.height > height * slot.width.
  const std::int64_t across = std::int64_t{image.width} * slot.height;
  const std::int64_t down = std::int64_t{image.height} * slot.width;
  Shape cut = image;
  // Only the side that is too long is cut. For a 4000x3000 image and a 1920x1080 slot, across is
  // 4320000 and down 5760000, so the height becomes 2250 and the width stays. Adding half the
  // divisor rounds to nearest.
  if (across > down) {
    cut.width = static_cast<std::int32_t>((down + slot.height / 2) / slot.height);
  } else {
    cut.height = static_cast<std::int32_t>((across + slot.width / 2) / slot.width);
  }
  // A very thin cut can round to 0; the inner max keeps clamp's upper bound from falling below its
  // lower one.
  cut.width = std::clamp(cut.width, 1, std::max(image.width, 1));
  cut.height = std::clamp(cut.height, 1, std::max(image.height, 1));
  return cut;
}

double enlargement(Shape photo, Shape slot) {
  // The larger ratio wins because both sides must be covered: 4000x3000 into 1920x1080 gives 0.48,
  // not 0.36.
  return std::max(static_cast<double>(slot.width) / photo.width, static_cast<double>(slot.height) / photo.height);
}

Shape keptSize(Shape photo, const std::vector<Shape>& slots) {
  double scale = 0;
  for (const Shape slot : slots) scale = std::max(scale, enlargement(photo, slot));
  scale = std::min(scale, 1.0);
  const double pixels = scale * scale * static_cast<double>(photo.width) * static_cast<double>(photo.height);
  // Pixels grow with the square of the scale, hence the root: 8000x4000 at scale 1 is halved to
  // 4000x2000.
  if (pixels > static_cast<double>(kMaxKeptPixels))
    scale *= std::sqrt(static_cast<double>(kMaxKeptPixels) / pixels);
  // Up to the next whole pixel, but not past a size the scale reaches but for rounding.
  const auto side = [&](std::int32_t length) {
    // With no slots the scale is 0, and the max still gives 1x1.
    return std::max(1, static_cast<std::int32_t>(std::ceil(length * scale - 1e-6)));
  };
  return {side(photo.width), side(photo.height)};
}

} // namespace photos
