/*
 * Decodes picture resources with the JPEG library alone, into a buffer the caller owns and can
 * reuse. Both routes end in decodeRows and differ in the source they attach: the resource's bytes
 * in memory, or a stdio stream over a temporary file. resourceBytes finds the bytes for either.
 */
#include "bench/peers/library_decode.h"

#include "common/system_facts.h"
#include "platform/files/files.h"
#include "platform/res/res.h"

#include <cstdio>
// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>

namespace benchpeers {
namespace {

// Every row into `out`, from the source that attachSource sets.
template <typename AttachSource>
void decodeRows(AttachSource attachSource, std::vector<unsigned char>& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The library's standard handler prints a message and exits the process on a fatal error, so the
  // calls below return no failure to check.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  attachSource(&cinfo);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // jpeg_start_decompress has set the output sizes by now. A 240x320 picture of 3 components takes
  // 720 bytes a row, 230400 in all.
  const std::size_t rowBytes = std::size_t{cinfo.output_width} * static_cast<std::size_t>(cinfo.output_components);
  out.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

} // namespace

Bytes resourceBytes(std::int32_t id) {
  const res::Hrsrc found = res::findResource(base::kModuleInstance, id, kPictureResourceType);
  if (!found) return {};
  return {static_cast<const unsigned char*>(res::loadResource(base::kModuleInstance, found)),
          res::sizeofResource(base::kModuleInstance, found)};
}

void decodeFromMemory(const Bytes& bytes, std::vector<unsigned char>& out) {
  decodeRows([&](j_decompress_ptr cinfo) { jpeg_mem_src(cinfo, bytes.data, bytes.size); }, out);
}

void decodeThroughFile(const Bytes& bytes, std::vector<unsigned char>& out) {
  constexpr const char16_t* kName = u"decode-bench.jpg";
  // Emptied first, so that the early return below cannot leave an earlier picture in place;
  // timeDecode takes an empty buffer as failure.
  out.clear();
  const files::Hfile file = files::createForWrite(kName);
  std::uint32_t written = 0;
  files::write(file, bytes.data, static_cast<std::uint32_t>(bytes.size), &written);
  files::close(file);
  std::FILE* stream = files::wfopen(kName, u"rb");
  if (stream == nullptr) return;
  decodeRows([&](j_decompress_ptr cinfo) { jpeg_stdio_src(cinfo, stream); }, out);
  std::fclose(stream);
  files::deleteFile(kName);
}

void decodePicturesThroughFile(const std::vector<std::int32_t>& ids, std::vector<unsigned char>& out) {
  // Each picture replaces the one before, so the buffer ends with the last.
  for (const std::int32_t id : ids) decodeThroughFile(resourceBytes(id), out);
}

} // namespace benchpeers
