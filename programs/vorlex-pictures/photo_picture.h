#pragma once
// Photos through the image library: how a photo is shaped, read from its
// header alone; the photo decoded once at the size its pictures need; and one
// of the show's pictures made from that.

#include "programs/vorlex-pictures/photo_files.h"
#include "programs/vorlex-pictures/slot_assignment.h"

#include <vips/vips8>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace photos {

// Starts and ends the image library; one for the whole program.
class ImageLibrary {
public:
  explicit ImageLibrary(const char* program);
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;
  ~ImageLibrary();
  bool ok() const { return ok_; }

private:
  bool ok_ = false;
};

// The photo's shape as it is meant to be seen (its orientation tag applied),
// from its header, when the library reads its kind and the size, in pixels and
// in bytes once decoded, is within the bounds of photo_scale.h; else why not.
// No pixel is decoded.
std::variant<Shape, std::string> readPhotoShape(const PhotoFile& file);

// The photo decoded whole, upright, as 8-bit sRGB, shrunk to `kept` (its
// shape as shown being `shape`, as readPhotoShape found it); or why it could
// not be: a warning of the decoder about corrupt data counts as a failure.
std::variant<vips::VImage, std::string> decodePhoto(const PhotoFile& file, Shape shape, Shape kept);

// The decoded photo cut to the picture's shape around what catches the eye,
// resampled with a Lanczos filter to exactly `size`, as a baseline
// three-component JPEG; or why it could not be made.
std::variant<std::vector<std::uint8_t>, std::string> makePicture(const vips::VImage& photo, Shape size);

} // namespace photos
