#include "pictures/picture_decoder.h"

#include "common/system_facts.h"
#include "pictures/grow_buffer.h"
#include "pictures/picture_builder.h"
#include "pictures/reset.h"
#include "platform/files/files.h"
#include "platform/res/res.h"

#include <cstdio>
// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>

gdi::Bitmap currentPicture;

void resetPictures() {
  if (currentPicture) gdi::deleteObject(currentPicture);
  currentPicture = {};
}

namespace {

// The resource goes through this file because the library reads a stdio
// stream. A bare name: it lives in the process's private directory.
constexpr const char16_t* kTemporaryFile = u"Framewelltmp.jpg";

// The results are not examined: opening the file for reading is the one check.
void writeTemporaryFile(const void* bytes, std::uint32_t size) {
  const files::Hfile file = files::createForWrite(kTemporaryFile);
  std::uint32_t written = 0;
  files::write(file, bytes, size, &written);
  files::close(file);
}

// Reads every scanline into `rows`, one library row at a time. True when all
// width x height x 3 bytes were kept.
bool collectRows(jpeg_decompress_struct& cinfo, cGrowBuffer& rows) {
  const auto rowBytes =
      static_cast<JDIMENSION>(cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components));
  // The row is used one byte into the block the pool gives: the library's SIMD
  // colour conversion writes an aligned row with stores that bypass the cache,
  // and each row is read back at once, which then waits on memory (a third of
  // a decode's time).
  JSAMPARRAY block =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, rowBytes + 1, 1);
  JSAMPROW row = block[0] + 1;
  while (cinfo.output_scanline < cinfo.output_height) {
    jpeg_read_scanlines(&cinfo, &row, 1);
    // A row that does not fit is dropped; the picture is then refused below.
    rows.append(row, static_cast<std::int32_t>(rowBytes));
  }
  return std::int64_t{rows.used} == std::int64_t{cinfo.output_width} * cinfo.output_height * 3;
}

void replaceCurrentPicture(const cGrowBuffer& rows, const jpeg_decompress_struct& cinfo) {
  if (currentPicture) {
    gdi::deleteObject(currentPicture);
  }
  currentPicture = makeBitmapFromRgb(rows.data, static_cast<std::int32_t>(cinfo.output_width),
                                     static_cast<std::int32_t>(cinfo.output_height));
}

} // namespace

void loadPictureResource(std::int32_t id) { loadPictureResource(base::kModuleInstance, id); }

void loadPictureResource(base::Instance module, std::int32_t id) {
  const res::Hrsrc resource = res::findResource(module, id, kPictureResourceType);
  if (!resource) {
    return;
  }
  writeTemporaryFile(res::loadResource(module, resource), res::sizeofResource(module, resource));

  cGrowBuffer rows;
  std::FILE* stream = files::wfopen(kTemporaryFile, u"rb");
  if (stream == nullptr) {
    return;
  }

  // The standard error manager: warnings go to stderr and decoding goes on; a
  // fatal error prints its message and ends the process with status 1.
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, stream);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);

  // The builder takes 3 bytes a pixel; greyscale and four-component pictures
  // are refused and the current picture stays.
  if (cinfo.output_components == 3) {
    if (collectRows(cinfo, rows)) {
      replaceCurrentPicture(rows, cinfo);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(stream);
  files::deleteFile(kTemporaryFile);
}
