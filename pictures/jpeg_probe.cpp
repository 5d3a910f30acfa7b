/*
 * Runs libjpeg over a picture in memory with its own error handlers and gathers the outcome in a
 * JpegProbe. The handlers keep message texts in an Errors block instead of printing them, and a
 * fatal error jumps back into decode rather than ending the process. Header facts are noted before
 * any row is decoded, so they survive a later failure or a refused size.
 */
#include "pictures/jpeg_probe.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>
#include <jerror.h>

namespace picture_check {
namespace {

// Everything here is trivially destructible: a fatal error jumps back over it.
struct Errors {
  jpeg_error_mgr manager;
  std::jmp_buf fatal;
  char fatalText[JMSG_LENGTH_MAX];
  char firstWarning[JMSG_LENGTH_MAX];
  int warnings;
  bool cutShort;
};

Errors& errorsOf(j_common_ptr cinfo) {
  // The manager is the first member: the library hands back its address.
  return *reinterpret_cast<Errors*>(cinfo->err);
}

// The library expects error_exit not to return. The text is formatted first, while cinfo is still
// intact; the jump then lands at the setjmp in decode, which destroys cinfo.
void onFatal(j_common_ptr cinfo) {
  Errors& errors = errorsOf(cinfo);
  (*cinfo->err->format_message)(cinfo, errors.fatalText);
  std::longjmp(errors.fatal, 1);
}

// Warnings come with level -1. Only the first text is kept, but all are counted, and running out
// of data is noted even when it was not the first warning.
void onMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) {
    return; // trace messages
  }
  Errors& errors = errorsOf(cinfo);
  if (errors.warnings++ == 0) {
    (*cinfo->err->format_message)(cinfo, errors.firstWarning);
  }
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) {
    errors.cutShort = true;
  }
}

void noteHeader(const jpeg_decompress_struct& cinfo, JpegProbe& probe) {
  probe.headerRead = true;
  probe.width = static_cast<std::int32_t>(cinfo.image_width);
  probe.height = static_cast<std::int32_t>(cinfo.image_height);
  probe.components = cinfo.num_components;
  probe.precision = cinfo.data_precision;
  probe.progressive = cinfo.progressive_mode != FALSE;
  probe.arithmetic = cinfo.arith_code != FALSE;
  probe.colour =
      cinfo.num_components == 3 && (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB);
}

// Runs the library; returns true when it got to the end without a fatal error.
bool decode(std::span<const std::uint8_t> jpeg, std::int32_t width, std::int32_t height, Errors& errors,
            JpegProbe& probe) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = onFatal;
  errors.manager.emit_message = onMessage;
  jpeg_create_decompress(&cinfo);
  // Zero on the direct call; onFatal's jump comes back here with 1.
  if (setjmp(errors.fatal) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  noteHeader(cinfo, probe);
  probe.sizeMatches = probe.width == width && probe.height == height;
  if (!probe.sizeMatches) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  const JDIMENSION rowBytes = cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components);
  // The row belongs to the library's image pool, so jpeg_destroy_decompress frees it on the fatal
  // path too.
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, rowBytes, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each row overwrites the last: the pixels are not wanted, only the messages that decoding
    // them brings out.
    jpeg_read_scanlines(&cinfo, row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

} // namespace

JpegProbe probeJpeg(std::span<const std::uint8_t> jpeg, std::int32_t width, std::int32_t height) {
  JpegProbe probe;
  // Zeroed, so both texts are empty strings when no message came.
  Errors errors{};
  probe.decoded = decode(jpeg, width, height, errors, probe);
  probe.fatalMessage = errors.fatalText;
  probe.firstWarning = errors.firstWarning;
  probe.warnings = errors.warnings;
  probe.cutShort = errors.cutShort;
  return probe;
}

} // namespace picture_check
