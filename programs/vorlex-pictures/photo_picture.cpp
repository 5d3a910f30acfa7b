#include "programs/vorlex-pictures/photo_picture.h"

#include "programs/vorlex-pictures/photo_scale.h"

#include <algorithm>

namespace photos {
namespace {

using vips::VImage;
using vips::VSource;

constexpr int kQuality = 92;
constexpr int kThreads = 4;

std::string libraryMessage(const vips::VError& error) {
  std::string text = error.what();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  vips_error_clear();
  if (const auto blocked = text.find(": operation is blocked"); blocked != std::string::npos) {
    return "is of a kind this tool does not read (" + text.substr(0, blocked) + ")";
  }
  return text.empty() ? "cannot be read as a picture" : text;
}

std::string sizeText(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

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

// The header of the photo, read from the start of the file.
VImage header(const VSource& source) {
  return VImage::new_from_source(
      source, "", VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_WARNING));
}

Shape shownShape(const VImage& photo) {
  Shape shape{photo.width(), photo.height()};
  if (vips_image_get_orientation_swap(photo.get_image())) std::swap(shape.width, shape.height);
  return shape;
}

int bytesPerPixel(const VImage& photo) { return static_cast<int>(VIPS_IMAGE_SIZEOF_PEL(photo.get_image())); }

void dropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

} // namespace

ImageLibrary::ImageLibrary(const char* program) {
  ok_ = VIPS_INIT(program) == 0;
  if (!ok_) return;
  // The library's own warnings repeat what its errors say, once per tile: a
  // photo that cannot be read is named once, by the program.
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, dropMessage, nullptr);
  // Loaders that read from outside libraries with no bound on what they do
  // (ImageMagick and its helpers, among others) are not used for photos.
  vips_block_untrusted_set(TRUE);
  // Each photo is decoded once: nothing is gained by keeping what was done.
  vips_cache_set_max(0);
  // Decoding is sequential: more than a few threads only add buffers (and
  // each its own allocation arena), which for a photo tens of thousands of
  // pixels wide is hundreds of megabytes each.
  vips_concurrency_set(std::min(vips_concurrency_get(), kThreads));
}

ImageLibrary::~ImageLibrary() {
  if (ok_) vips_shutdown();
}

std::variant<Shape, std::string> readPhotoShape(const PhotoFile& file) {
  try {
    const VImage photo = header(VSource::new_from_descriptor(file.descriptor()));
    const Shape shape = shownShape(photo);
    if (std::string why = sizeProblem(shape, bytesPerPixel(photo)); !why.empty()) return why;
    return shape;
  } catch (const vips::VError& error) {
    return libraryMessage(error);
  }
}

std::variant<VImage, std::string> decodePhoto(const PhotoFile& file, Shape shape, Shape kept) {
  try {
    const VSource source = VSource::new_from_descriptor(file.descriptor());
    // Read again from the file that is decoded: its size is what bounds the work.
    const VImage first = header(source);
    const Shape now = shownShape(first);
    if (now.width != shape.width || now.height != shape.height) {
      return "changed while it was being read (" + sizeText(shape) + ", then " + sizeText(now) + ")";
    }
    if (std::string why = sizeProblem(now, bytesPerPixel(first)); !why.empty()) return why;
    // The loader's options go in its option string: thumbnail_source passes
    // no other on to the loader.
    VImage photo = VImage::thumbnail_source(source, kept.width,
                                            VImage::option()
                                                ->set("height", kept.height)
                                                ->set("size", VIPS_SIZE_DOWN)
                                                ->set("option_string", "fail_on=warning"));
    return asColour(photo).copy_memory();
  } catch (const vips::VError& error) {
    return libraryMessage(error);
  }
}

std::variant<std::vector<std::uint8_t>, std::string> makePicture(const VImage& photo, Shape size) {
  try {
    const Shape cut = cutToShapeOf({photo.width(), photo.height()}, size);
    VImage picture = photo;
    if (cut.width != photo.width() || cut.height != photo.height()) {
      picture = picture.smartcrop(cut.width, cut.height,
                                  VImage::option()->set("interesting", VIPS_INTERESTING_ATTENTION));
    }
    if (cut.width != size.width || cut.height != size.height) {
      picture = picture.resize(static_cast<double>(size.width) / cut.width,
                               VImage::option()
                                   ->set("vscale", static_cast<double>(size.height) / cut.height)
                                   ->set("kernel", VIPS_KERNEL_LANCZOS3));
    }
    if (picture.width() != size.width || picture.height() != size.height) {
      return "came out " + sizeText({picture.width(), picture.height()}) + " instead of " + sizeText(size);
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
