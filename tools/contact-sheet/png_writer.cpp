/*
 * Writes an image to disk as a PNG through libpng, with the file handle owned by the outer
 * function and the libpng structures by the inner one. A libpng error jumps back into the inner
 * function, which frees its structures and reports failure.
 */
#include "tools/contact-sheet/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace sheet {
namespace {

// Everything the error jump crosses is plain data.
bool writeRows(std::FILE* file, const Image& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // The null test comes first because the jump point is only needed once both structures exist; a
  // later libpng error lands here with a nonzero value.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::int32_t y = 0; y < image.height; ++y) {
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

bool writePng(const std::string& path, const Image& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = writeRows(file, image);
  // Closing comes first in the condition so it happens even after a failed write.
  return std::fclose(file) == 0 && written;
}

} // namespace sheet
