#pragma once
// Resource tables of solid-colour JPEGs for tests, each picture's colour telling
// its id, so a test can see which frame was drawn.

#include "platform/gdi/gdi.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace effects_test {

struct TestPicture {
  std::int32_t id;
  std::int32_t width;
  std::int32_t height;
};

// A baseline three-component JPEG of one colour.
std::vector<std::uint8_t> solidJpeg(std::int32_t width, std::int32_t height, gdi::Colour colour);

// The colour a picture of `id` is made in (never black), and the id a decoded
// pixel of such a picture stands for (none for black or a colour far off).
gdi::Colour idColour(std::int32_t id);
std::optional<std::int32_t> idOf(gdi::Colour colour);

// Installs "JPG" resources for the pictures and keeps their bytes; the table
// is emptied again when the object goes.
class PictureResources {
public:
  explicit PictureResources(const std::vector<TestPicture>& pictures);
  ~PictureResources();
  PictureResources(const PictureResources&) = delete;
  PictureResources& operator=(const PictureResources&) = delete;

private:
  std::vector<std::vector<std::uint8_t>> files_;
};

} // namespace effects_test
