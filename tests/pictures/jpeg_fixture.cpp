/*
 * Builds JPEG files in memory with libjpeg and can damage them in controlled ways. A spec chooses
 * size, colour kind, quality and frame type; the pixels are computed from their coordinates, so
 * the same spec gives the same samples. The damaging helpers take a copy and leave the caller's
 * bytes alone.
 */
#include "tests/pictures/jpeg_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace fixture {
namespace {

// Must agree with the colour space chosen for the same kind, since the compressor is given both.
int components(JpegKind kind) {
  switch (kind) {
  case JpegKind::greyscale: return 1;
  case JpegKind::cmyk: return 4;
  case JpegKind::colour: break;
  }
  return 3;
}

J_COLOR_SPACE colourSpace(JpegKind kind) {
  switch (kind) {
  case JpegKind::greyscale: return JCS_GRAYSCALE;
  case JpegKind::cmyk: return JCS_CMYK;
  case JpegKind::colour: break;
  }
  return JCS_RGB;
}

// One whole block of the corner's colour, so it survives chroma subsampling.
constexpr int kCornerSize = 16;

// The spec's colour applies to the first three components only; a fourth follows the gradient. For
// example, x 20, y 2, component 1 gives 140 + 6 + 50 = 196, and larger sums wrap at 256.
std::uint8_t sampleAt(const JpegSpec& spec, int x, int y, int c) {
  if ((spec.solid || (x < kCornerSize && y < kCornerSize)) && c < 3) {
    return c == 0 ? spec.red : c == 1 ? spec.green : spec.blue;
  }
  return static_cast<std::uint8_t>((x * 7 + y * 3 + c * 50) & 0xff);
}

} // namespace

std::vector<std::uint8_t> makeJpeg(const JpegSpec& spec) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The library's standard handler ends the process on a fatal error, so no failure reaches the
  // caller.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(spec.width);
  cinfo.image_height = static_cast<JDIMENSION>(spec.height);
  cinfo.input_components = components(spec.kind);
  cinfo.in_color_space = colourSpace(spec.kind);
  // Reads the input colour space, so that must be set before; it also resets quality and scan
  // settings, so those must come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, spec.quality, spec.forceBaseline ? TRUE : FALSE);
  if (spec.progressive) {
    jpeg_simple_progression(&cinfo);
  }
  jpeg_start_compress(&cinfo, TRUE);
  const int n = cinfo.input_components;
  std::vector<JSAMPLE> row(static_cast<std::size_t>(spec.width * n));
  // The library advances next_scanline with each row written, which is what ends this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < spec.width; ++x) {
      for (int c = 0; c < n; ++c) {
        row[static_cast<std::size_t>(x * n + c)] = sampleAt(spec, x, y, c);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the data and stores the final address and size in out and outSize; they are
  // not valid before this.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes(out, out + outSize);
  // The library allocated this block with malloc because out started as null, so the caller frees
  // it.
  std::free(out);
  return bytes;
}

std::vector<std::uint8_t> cutShort(std::vector<std::uint8_t> jpeg, std::size_t keep) {
  // The minimum keeps a large `keep` from padding the file with zeros.
  jpeg.resize(std::min(keep, jpeg.size()));
  return jpeg;
}

std::vector<std::uint8_t> withJunkAfterStart(std::vector<std::uint8_t> jpeg) {
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) {
    throw std::invalid_argument("not a JPEG");
  }
  const std::uint8_t junk[] = {0x12, 0x34, 0x56};
  // Offset 2 is just past the two-byte start marker checked above.
  jpeg.insert(jpeg.begin() + 2, std::begin(junk), std::end(junk));
  return jpeg;
}

} // namespace fixture
