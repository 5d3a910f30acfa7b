#include "tests/effects/test_pictures.h"

#include "platform/res/res.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace effects_test {

std::vector<std::uint8_t> solidJpeg(std::int32_t width, std::int32_t height, gdi::Colour colour) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  for (std::int32_t x = 0; x < width; ++x) {
    row[3 * x] = gdi::redOf(colour);
    row[3 * x + 1] = gdi::greenOf(colour);
    row[3 * x + 2] = gdi::blueOf(colour);
  }
  JSAMPROW rows[1] = {row.data()};
  while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// The id's low four bits in red and the next four in green, 16 apart, so a
// colour that the compression moved by a few units still reads back.
gdi::Colour idColour(std::int32_t id) {
  const auto level = [](std::int32_t nibble) { return static_cast<std::uint8_t>(nibble * 16 + 8); };
  return gdi::rgb(level(id & 0x0F), level((id >> 4) & 0x0F), 200);
}

std::optional<std::int32_t> idOf(gdi::Colour colour) {
  if (gdi::blueOf(colour) < 180 || gdi::blueOf(colour) > 220) return std::nullopt;
  const std::int32_t low = gdi::redOf(colour) / 16;
  const std::int32_t high = gdi::greenOf(colour) / 16;
  const std::int32_t byte = low | high << 4;
  // The show's ids run from 166 to 360: one byte tells them apart.
  return byte >= 166 ? byte : byte + 256;
}

PictureResources::PictureResources(const std::vector<TestPicture>& pictures) {
  std::vector<res::Entry> entries;
  files_.reserve(pictures.size());
  for (const TestPicture& p : pictures) {
    files_.push_back(solidJpeg(p.width, p.height, idColour(p.id)));
    entries.push_back(res::Entry{res::kTypeJpg, 0, p.id, files_.back().data(),
                                 static_cast<std::uint32_t>(files_.back().size())});
  }
  res::installTable(entries);
}

PictureResources::~PictureResources() { res::installTable({}); }

} // namespace effects_test
