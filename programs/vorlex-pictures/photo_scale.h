#pragma once
// How much of a photo is read and kept: the bounds that hold whatever a file
// claims to be, the part of a photo that fills a picture, and the size a photo
// is decoded to so that one decoding serves every picture made from it.

#include "programs/vorlex-pictures/slot_assignment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace photos {

// A photo larger than this is refused from its header, before a pixel is
// decoded: 100 megapixels, well above what cameras and phones make.
inline constexpr std::int64_t kMaxPhotoPixels = 100'000'000;
// Some kinds of file are decoded whole before they can be shrunk (interlaced
// PNG, GIF, progressive JPEG): a photo that would take more than this once
// decoded is refused too, 100 megapixels of 8-bit colour.
inline constexpr std::int64_t kMaxDecodedBytes = 300'000'000;
// A photo thinner than this on either side cannot fill a picture.
inline constexpr std::int32_t kMinPhotoSide = 16;
// Nor can one whose long side is more than this many times its short side
// (the widest panoramas are a fraction of it); cutting and scaling such a
// strip costs in proportion to its length, not to the picture.
inline constexpr std::int32_t kMaxAspect = 50;
// A decoded photo is kept at most this large, whatever its slots ask for.
inline constexpr std::int64_t kMaxKeptPixels = 8'000'000;
// Pictures made from a photo enlarged more than this look soft; a warning says so.
inline constexpr double kSoftEnlargement = 2.0;

// Empty when a photo of this size, with this many bytes to each pixel once
// decoded, can be read; else why not.
std::string sizeProblem(Shape photo, int bytesPerPixel = 3);

// The largest part of an image of `image` that has the shape of `slot`
// (width and height in the same ratio, to the nearest pixel, at least 1x1).
Shape cutToShapeOf(Shape image, Shape slot);

// How much the photo is enlarged to fill the slot: above 1 the slot has more
// pixels across its cut than the photo.
double enlargement(Shape photo, Shape slot);

// The size to decode the photo to so that every slot's cut has its slot's
// pixels: never larger than the photo, and never more than kMaxKeptPixels
// (then the cuts that need more are enlarged from it).
Shape keptSize(Shape photo, const std::vector<Shape>& slots);

} // namespace photos
