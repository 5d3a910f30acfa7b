#include "programs/vorlex-pictures/photo_picture.h"

#include <vips/vips8>

#include <algorithm>

namespace photos {
namespace {

using vips::VImage;
using vips::VOption;

constexpr int kQuality = 92;

std::string libraryMessage(const vips::VError& error) {
  std::string text = error.what();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  vips_error_clear();
  return text.empty() ? "cannot be read as a picture" : text;
}

// Three 8-bit sRGB bands, whatever the photo was: greyscale, CMYK, 16-bit,
// with transparency (laid over black).
VImage asColour(VImage image) {
  if (image.has_alpha()) image = image.flatten(VImage::option()->set("background", std::vector<double>{0.0}));
  if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.bands() != 3) {
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
  }
  if (image.bands() > 3) image = image.extract_band(0, VImage::option()->set("n", 3));
  if (image.bands() == 1) image = VImage::bandjoin({image, image, image});
  if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR);
  return image;
}

void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

} // namespace

ImageLibrary::ImageLibrary(const char* program) {
  ok_ = VIPS_INIT(program) == 0;
  // The library's own warnings repeat what its errors say, once per tile: a
  // photo that cannot be read is named once, by the program.
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, dropMessage, nullptr);
}

ImageLibrary::~ImageLibrary() {
  if (ok_) vips_shutdown();
}

std::variant<Shape, std::string> readPhotoShape(const std::string& path) {
  try {
    const VImage photo = VImage::new_from_file(
        path.c_str(), VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_ERROR));
    Shape shape{photo.width(), photo.height()};
    if (vips_image_get_orientation_swap(photo.get_image())) std::swap(shape.width, shape.height);
    if (shape.width <= 0 || shape.height <= 0) return std::string("has no pixels");
    // Reading a small copy reads every part of the file once: a photo that is
    // cut short or corrupt is found here, before any picture is made of it.
    const VImage small = VImage::thumbnail(path.c_str(), 16, VImage::option()->set("fail_on", VIPS_FAIL_ON_ERROR));
    (void)small.avg();
    return shape;
  } catch (const vips::VError& error) {
    return libraryMessage(error);
  }
}

std::variant<std::vector<std::uint8_t>, std::string> makePicture(const std::string& path, Shape size) {
  try {
    VImage picture = VImage::thumbnail(path.c_str(), size.width,
                                       VImage::option()
                                           ->set("height", size.height)
                                           ->set("size", VIPS_SIZE_BOTH)
                                           ->set("crop", VIPS_INTERESTING_ATTENTION)
                                           ->set("fail_on", VIPS_FAIL_ON_ERROR));
    picture = asColour(picture);
    if (picture.width() != size.width || picture.height() != size.height) {
      return "came out " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) +
             " instead of " + std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    void* bytes = nullptr;
    std::size_t length = 0;
    picture.write_to_buffer(".jpg", &bytes, &length,
                            VImage::option()
                                ->set("Q", kQuality)
                                ->set("optimize_coding", true)
                                ->set("interlace", false)
                                ->set("strip", true));
    std::vector<std::uint8_t> jpeg(static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + length);
    g_free(bytes);
    return jpeg;
  } catch (const vips::VError& error) {
    return libraryMessage(error);
  }
}

} // namespace photos
