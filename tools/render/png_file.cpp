/*
 * Writes an RGB image through libpng's row interface and reads one back through its simplified
 * interface. Both tell of a libpng failure by their result, false or an empty optional. Pixels are
 * three bytes each, in rows from the top down with no padding between them.
 */
#include "tools/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace render {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool writePng(const std::string& path, const RgbImage& image) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero. It
  // must therefore come before the writing calls below, and `file` before it, so that the return
  // closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::int32_t y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<RgbImage> readPng(const std::string& path) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) {
    return std::nullopt;
  }
  // Makes libpng convert whatever the file holds to three bytes a pixel. PNG_IMAGE_SIZE depends on
  // the format, so this comes before the resize.
  reader.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<std::int32_t>(reader.width);
  image.height = static_cast<std::int32_t>(reader.height);
  image.rgb.resize(PNG_IMAGE_SIZE(reader));
  // The RGB format has no alpha, so transparent pixels are blended onto this colour.
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&reader, &black, image.rgb.data(), 0, nullptr)) {
    png_image_free(&reader);
    return std::nullopt;
  }
  return image;
}

} // namespace render
