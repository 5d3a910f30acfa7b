/*
 * Computes test photos with libvips, saves them, and reads files back for checking. The patterns
 * start from VImage::xyz, whose band 0 is x and band 1 is y; the results are cast to bytes and
 * tagged with a colour space before saving. startImageLibrary has to run before the writers and
 * orientationOf. decodeJpeg uses libjpeg directly, so it does not depend on libvips.
 */
#include "tests/photos/photo_fixtures.h"

#include <vips/vips8>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
// jpeglib.h needs <cstdio> before it.
#include <jpeglib.h>

namespace phototest {
namespace {

using vips::VImage;

// Each band of `colour`, shifted up to 40 levels by a diagonal gradient.
VImage colourPattern(int width, int height, Colour colour) {
  const VImage xy = VImage::xyz(width, height);
  const VImage ramp = (xy[0] * (20.0 / width) + xy[1] * (20.0 / height));
  const VImage rgb = VImage::bandjoin({ramp + colour.red, ramp + colour.green, ramp + colour.blue});
  // The cast clips rather than wraps: a band of 250 with 29 added stays at 255.
  return rgb.cast(VIPS_FORMAT_UCHAR).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

void saveJpeg(const VImage& image, const std::string& path) {
  image.jpegsave(path.c_str(), VImage::option()->set("Q", 90));
}

} // namespace

void startImageLibrary() {
  // The static is set on the first call alone, so a failed start is remembered and later calls
  // throw too.
  static const bool started = VIPS_INIT("photo-tests") == 0;
  if (!started) throw std::runtime_error("the image library did not start");
}

void writeJpegPhoto(const std::string& path, int width, int height, Colour colour) {
  saveJpeg(colourPattern(width, height, colour), path);
}

void writeTurnedJpegPhoto(const std::string& path, int width, int height, Colour colour) {
  // Stored turned a quarter to the left; tag 6 turns it a quarter to the right.
  VImage stored = colourPattern(width, height, colour).rot(VIPS_ANGLE_D270).copy();
  // libvips may share images between operations, so the copy above gives this one its own metadata
  // to change.
  stored.set("orientation", 6);
  saveJpeg(stored, path);
}

void writeTurnedBandsPhoto(const std::string& path, int width, int height) {
  const VImage y = VImage::xyz(width, height)[1];
  // A libvips comparison gives 255 where true and 0 elsewhere, so the three masks serve directly
  // as red, green and blue. At height 100 the rows split into 0-32, 33-65 and 66-99, with no gap
  // or overlap.
  const VImage top = y < height / 3;
  const VImage middle = (y >= height / 3) & (y < height * 2 / 3);
  const VImage bottom = y >= height * 2 / 3;
  VImage stored = VImage::bandjoin({top, middle, bottom})
                      .cast(VIPS_FORMAT_UCHAR)
                      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                      .rot(VIPS_ANGLE_D270)
                      .copy();
  stored.set("orientation", 6);
  saveJpeg(stored, path);
}

void writeGreyJpegPhoto(const std::string& path, int width, int height) {
  const VImage xy = VImage::xyz(width, height);
  const VImage grey = (xy[0] * (255.0 / width)).cast(VIPS_FORMAT_UCHAR);
  saveJpeg(grey.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W)), path);
}

void writeCmykJpegPhoto(const std::string& path, int width, int height) {
  const VImage xy = VImage::xyz(width, height);
  const VImage c = (xy[0] * (200.0 / width)).cast(VIPS_FORMAT_UCHAR);
  // c * 0 + 30 makes a constant band of the same size. That arithmetic turns the joined image to
  // float, hence the second cast.
  const VImage cmyk =
      VImage::bandjoin({c, c * 0 + 30, (xy[1] * (200.0 / height)).cast(VIPS_FORMAT_UCHAR), c * 0 + 10});
  saveJpeg(cmyk.cast(VIPS_FORMAT_UCHAR).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK)),
           path);
}

void writePngPhoto(const std::string& path, int width, int height, Colour colour) {
  const VImage rgb = colourPattern(width, height, colour);
  const VImage alpha = (VImage::xyz(width, height)[0] * (255.0 / width)).cast(VIPS_FORMAT_UCHAR);
  rgb.bandjoin(alpha)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
      .pngsave(path.c_str());
}

void writePhotoWithDetailAtRight(const std::string& path, int width, int height) {
  const VImage xy = VImage::xyz(width, height);
  // At 1600x1000 the patch spans x 1300 to 1499 and y 250 to 749.
  const int left = width * 13 / 16;
  const int right = width * 15 / 16;
  const VImage inPatch = (xy[0] >= left) & (xy[0] < right) & (xy[1] >= height / 4) & (xy[1] < height * 3 / 4);
  // Checks of saturated red and yellow, 8 pixels each.
  const VImage checks = ((xy[0] / 8).cast(VIPS_FORMAT_INT) + (xy[1] / 8).cast(VIPS_FORMAT_INT)) % 2;
  const VImage red = VImage::black(width, height) + 255;
  // Red stays at 255 while green is 0 or 255, which gives the red and yellow squares.
  const VImage green = checks * 255;
  const VImage blue = VImage::black(width, height);
  const VImage patch = VImage::bandjoin({red, green, blue});
  const VImage grey = VImage::black(width, height) + 110;
  const VImage flat = VImage::bandjoin({grey, grey, grey});
  const VImage photo = inPatch.ifthenelse(patch, flat).cast(VIPS_FORMAT_UCHAR);
  saveJpeg(photo.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)), path);
}

int orientationOf(const std::string& path) {
  const VImage image = VImage::new_from_file(path.c_str());
  // get_int throws when the field is missing, so its type is looked up first; 0 means there is
  // none.
  return image.get_typeof(VIPS_META_ORIENTATION) != 0 ? image.get_int(VIPS_META_ORIENTATION) : 1;
}

std::string writeMixedPhotos(const std::string& folder) {
  writeJpegPhoto(folder + "/landscape.jpg", 1600, 1000, {200, 60, 40});
  writeJpegPhoto(folder + "/portrait.jpg", 900, 1600, {40, 160, 60});
  writeJpegPhoto(folder + "/tiny.jpg", 5, 3, {250, 250, 10});
  writeJpegPhoto(folder + "/huge.jpg", 6000, 4000, {30, 60, 220});
  writePngPhoto(folder + "/transparent.png", 700, 500, {220, 120, 200});
  writeGreyJpegPhoto(folder + "/grey.jpg", 640, 480);
  writeCmykJpegPhoto(folder + "/cmyk.jpg", 800, 600);
  writeTurnedJpegPhoto(folder + "/turned.jpg", 1200, 800, {120, 200, 220});
  const std::string broken = folder + "/broken.jpg";
  writeJpegPhoto(broken, 1200, 800, {90, 90, 90});
  // Read in full before the stream below truncates the same file. Only the first third goes back,
  // with no end marker added.
  std::vector<std::uint8_t> bytes = readBytes(broken);
  bytes.resize(bytes.size() / 3);
  std::ofstream(broken, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return broken;
}

// Needs a JPEG that decodes: libjpeg's standard handler prints a message and exits the program on
// a fatal error. jpeg_mem_src keeps a pointer to the bytes, not a copy.
Decoded decodeJpeg(const std::vector<std::uint8_t>& jpeg) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  Decoded decoded;
  decoded.width = static_cast<int>(cinfo.output_width);
  decoded.height = static_cast<int>(cinfo.output_height);
  // A greyscale JPEG has one output component by default, so it fills rgb with one byte a pixel; a
  // 1200-pixel row of RGB takes 3600 bytes.
  const std::size_t rowBytes = cinfo.output_width * static_cast<std::size_t>(cinfo.output_components);
  decoded.rgb.resize(rowBytes * cinfo.output_height);
  // jpeg_read_scanlines advances output_scanline, which both moves the row pointer and ends the
  // loop.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = decoded.rgb.data() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return decoded;
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace phototest
