#include "tools/artgen/jpeg_writer.h"

#include <cstddef>
#include <cstdio>
#include <utility>

#include <jpeglib.h>

namespace artgen {
namespace {

// A libjpeg destination that appends to a byte vector.
struct VectorDestination {
  jpeg_destination_mgr manager; // first, so libjpeg's pointer is ours too
  std::vector<std::uint8_t>* out;
};

constexpr std::size_t kChunk = 16384;

VectorDestination* destinationOf(j_compress_ptr cinfo) {
  return reinterpret_cast<VectorDestination*>(cinfo->dest);
}

void initDestination(j_compress_ptr cinfo) {
  VectorDestination* d = destinationOf(cinfo);
  d->out->resize(kChunk);
  d->manager.next_output_byte = d->out->data();
  d->manager.free_in_buffer = kChunk;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
  // libjpeg asks for more room only when the whole buffer is full.
  VectorDestination* d = destinationOf(cinfo);
  const std::size_t used = d->out->size();
  d->out->resize(used + kChunk);
  d->manager.next_output_byte = d->out->data() + used;
  d->manager.free_in_buffer = kChunk;
  return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
  VectorDestination* d = destinationOf(cinfo);
  d->out->resize(d->out->size() - d->manager.free_in_buffer);
}

} // namespace

std::vector<std::uint8_t> encodeJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality) {
  std::vector<std::uint8_t> out;
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The standard error manager reports on stderr and ends the program: for a
  // build tool a failed encode is a failed build.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);

  VectorDestination destination{};
  destination.manager.init_destination = initDestination;
  destination.manager.empty_output_buffer = emptyOutputBuffer;
  destination.manager.term_destination = termDestination;
  destination.out = &out;
  cinfo.dest = &destination.manager;

  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo); // JFIF, YCbCr, Huffman, sequential
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE; // smaller files, still baseline
  cinfo.dct_method = JDCT_ISLOW;

  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's interface takes non-const rows but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return out;
}

EncodedPicture encodeJpegWithin(const std::vector<std::uint8_t>& rgb, int width, int height, int targetBytes) {
  // File size grows with quality, so a bisection finds the best fit in a few tries.
  int lo = kMinQuality;
  int hi = kMaxQuality;
  EncodedPicture best{encodeJpeg(rgb, width, height, lo), lo};
  if (static_cast<int>(best.bytes.size()) > targetBytes) return best;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    std::vector<std::uint8_t> bytes = encodeJpeg(rgb, width, height, mid);
    if (static_cast<int>(bytes.size()) <= targetBytes) {
      lo = mid;
      best = {std::move(bytes), mid};
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

} // namespace artgen
