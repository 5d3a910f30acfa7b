/*
 * Moves RGB pictures to and from PNG files with libpng. Writing uses the row-by-row interface,
 * whose errors arrive as a jump, while reading uses the simplified interface, whose calls return a
 * status. Both report failure through their return value.
 */
#include "tools/image/png.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace image {
namespace {

// Everything the error jump crosses is plain data.
bool writeRows(std::FILE* file, const Image& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Errors raised by the libpng calls below return here with a nonzero value, so this one branch
  // frees both structures for every failure after creation.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    png_write_row(png,
                  picture.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

bool writePng(const std::string& path, const Image& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = writeRows(file, picture);
  // Buffered bytes may only reach the disk on closing, so a failed close also counts as a failed
  // write.
  return std::fclose(file) == 0 && written;
}

std::optional<Image> readPng(const std::string& path) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) {
    return std::nullopt;
  }
  // Set before the buffer is sized, since PNG_IMAGE_SIZE derives its result from the format as
  // well as the dimensions.
  reader.format = PNG_FORMAT_RGB;
  Image picture;
  picture.width = static_cast<std::int32_t>(reader.width);
  picture.height = static_cast<std::int32_t>(reader.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(reader));
  png_color black{0, 0, 0};
  // The format has no alpha channel, so transparent pixels are blended onto black; the row stride
  // of 0 means tightly packed rows, matching Image.
  if (!png_image_finish_read(&reader, &black, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&reader);
    return std::nullopt;
  }
  return picture;
}

} // namespace image
