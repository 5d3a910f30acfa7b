#pragma once
// Photos through the image library: how a photo is shaped, and one of the
// show's pictures made from it.

#include "programs/vorlex-pictures/slot_assignment.h"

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
// once the whole photo has been read without an error; else why it cannot be.
std::variant<Shape, std::string> readPhotoShape(const std::string& path);

// The photo cropped to the picture's shape around what catches the eye,
// resampled with a Lanczos filter to exactly `size`, in colour, as a baseline
// three-component JPEG; or why it could not be made.
std::variant<std::vector<std::uint8_t>, std::string> makePicture(const std::string& path, Shape size);

} // namespace photos
