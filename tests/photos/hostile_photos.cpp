/*
 * Builds picture files in memory and saves each with one write, except the SVG and the flat PNG,
 * which are streamed or encoded straight to disk. The PNG, GIF, WebP and TIFF headers are put
 * together from the byte helpers, with the claimed size going into the format's own fields. The
 * JPEG writers start from a real picture encoded by libvips, then patch, cut or invert its bytes.
 * Those writers and the flat PNG need libvips started beforehand.
 */
#include "tests/photos/hostile_photos.h"

#include "tests/photos/photo_fixtures.h"

#include <vips/vips8>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace phototest {
namespace {

using Bytes = std::vector<std::uint8_t>;

void save(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void add(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }
void addBig32(Bytes& bytes, std::uint32_t value) {
  add(bytes, {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
              static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}
void addLittle16(Bytes& bytes, std::uint32_t value) {
  add(bytes, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}
void addLittle32(Bytes& bytes, std::uint32_t value) {
  addLittle16(bytes, value & 0xFFFF);
  addLittle16(bytes, value >> 16);
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    // The low bit becomes a mask: 0 - 1 is all ones and 0 - 0 is zero, so the polynomial is mixed
    // in only when the bit shifted out was 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void addPngChunk(Bytes& png, const char* type, const Bytes& data) {
  addBig32(png, static_cast<std::uint32_t>(data.size()));
  // The length written above stays outside the checksum, which PNG takes over the type and the
  // data. An empty IEND still gets one, over its four letters.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  addBig32(png, crc32(png.data() + start, png.size() - start));
}

// A small real JPEG, as the image library writes it.
Bytes smallJpeg(int width, int height) {
  void* buffer = nullptr;
  std::size_t length = 0;
  const vips::VImage xy = vips::VImage::xyz(width, height);
  const vips::VImage grey = (xy[0] * 3 + xy[1] * 5).cast(VIPS_FORMAT_UCHAR);
  vips::VImage::bandjoin({grey, grey * 0.5, grey * 0.25})
      .cast(VIPS_FORMAT_UCHAR)
      .write_to_buffer(".jpg", &buffer, &length, vips::VImage::option()->set("Q", 90));
  // The encoded buffer is the caller's to release and comes from GLib, so it is copied out and
  // then freed with g_free.
  Bytes jpeg(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + length);
  g_free(buffer);
  return jpeg;
}

// Where the picture data starts: just past the start-of-scan segment.
std::size_t scanStart(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 3 < jpeg.size();) {
    if (jpeg[i] != 0xFF) throw std::runtime_error("not a marker");
    // A segment's length counts its own two bytes but not the two of the marker: a length of 16
    // moves i on by 18. The walk starts at 2 because the start-of-image marker has no length.
    const std::size_t length = (static_cast<std::size_t>(jpeg[i + 2]) << 8) | jpeg[i + 3];
    if (jpeg[i + 1] == 0xDA) return i + 2 + length;
    i += 2 + length;
  }
  throw std::runtime_error("no scan");
}

void writePngHeader(const std::string& path, int width, int height, std::uint8_t depth, std::uint8_t colour,
                    std::uint8_t interlace) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  addBig32(header, static_cast<std::uint32_t>(width));
  addBig32(header, static_cast<std::uint32_t>(height));
  add(header, {depth, colour, 0, 0, interlace});
  addPngChunk(png, "IHDR", header);
  // These bytes are the same for any claimed size, so the file is always 65 bytes: 8 of signature,
  // 25 of IHDR, 20 of IDAT and 12 of IEND.
  addPngChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  addPngChunk(png, "IEND", {});
  save(path, png);
}

} // namespace

void writePngHeader(const std::string& path, int width, int height) {
  writePngHeader(path, width, height, 8, 2, 0);
}

void writeDeepPngHeader(const std::string& path, int width, int height) {
  writePngHeader(path, width, height, 16, 6, 1);
}

// GIF stores sizes in 16 bits, so a side can claim at most 65535. The size goes in twice, for the
// screen and for the one frame, which starts at 0,0 and covers it.
void writeGifHeader(const std::string& path, int width, int height) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  addLittle16(gif, static_cast<std::uint32_t>(width));
  addLittle16(gif, static_cast<std::uint32_t>(height));
  add(gif, {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}); // a global table of two colours
  add(gif, {','});
  addLittle16(gif, 0);
  addLittle16(gif, 0);
  addLittle16(gif, static_cast<std::uint32_t>(width));
  addLittle16(gif, static_cast<std::uint32_t>(height));
  add(gif, {0, 2, 2, 0x4C, 0x01, 0, ';'});
  save(path, gif);
}

void writeJpegHeader(const std::string& path, int width, int height) {
  Bytes jpeg = smallJpeg(64, 64);
  // Looks for the baseline frame header, FF C0. Two length bytes and one of precision follow the
  // marker, then the height before the width, high byte first: a height of 40000 becomes 9C 40.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  jpeg.resize(scanStart(jpeg));
  save(path, jpeg);
}

void writeWebpHeader(const std::string& path, int width, int height) {
  Bytes chunk = {'V', 'P', '8', 'X'};
  addLittle32(chunk, 10);
  add(chunk, {0, 0, 0, 0});
  // The VP8X chunk stores each side less one in 24 bits, low byte first: 16384 is written as FF 3F
  // 00. Both sides must be at least 1, or the subtraction wraps.
  const auto w = static_cast<std::uint32_t>(width - 1);
  const auto h = static_cast<std::uint32_t>(height - 1);
  add(chunk,
      {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16),
       static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16)});
  Bytes webp = {'R', 'I', 'F', 'F'};
  addLittle32(webp, static_cast<std::uint32_t>(4 + chunk.size()));
  add(webp, {'W', 'E', 'B', 'P'});
  webp.insert(webp.end(), chunk.begin(), chunk.end());
  save(path, webp);
}

void writeTiffHeader(const std::string& path, int width, int height) {
  Bytes tiff = {'I', 'I', 42, 0};
  addLittle32(tiff, 8);
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t value;
  };
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  // The tags are in ascending order, as TIFF asks. The one strip claims w * h bytes, though the
  // whole file is 122.
  const Entry entries[] = {
      {256, 4, w}, {257, 4, h}, {258, 3, 8}, {259, 3, 1},     {262, 3, 1},
      {273, 4, 8}, {277, 3, 1}, {278, 4, h}, {279, 4, w * h},
  };
  addLittle16(tiff, static_cast<std::uint32_t>(std::size(entries)));
  for (const Entry& entry : entries) {
    addLittle16(tiff, entry.tag);
    addLittle16(tiff, entry.type);
    addLittle32(tiff, 1);
    addLittle32(tiff, entry.value);
  }
  addLittle32(tiff, 0);
  save(path, tiff);
}

void writeSvg(const std::string& path, int width, int height) {
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                      << "\"><rect width=\"100%\" height=\"100%\" fill=\"#3a6\"/></svg>\n";
}

void writeFlatPng(const std::string& path, int width, int height) {
  (vips::VImage::black(width, height, vips::VImage::option()->set("bands", 3)) + 90)
      .cast(VIPS_FORMAT_UCHAR)
      .pngsave(path.c_str(), vips::VImage::option()->set("compression", 1));
}

void writeJpegCutInHalf(const std::string& path) {
  Bytes jpeg = smallJpeg(800, 600);
  jpeg.resize(jpeg.size() / 2);
  add(jpeg, {0xFF, 0xD9});
  save(path, jpeg);
}

void writeJpegWithFlippedBytes(const std::string& path) {
  Bytes jpeg = smallJpeg(800, 600);
  const std::size_t middle = scanStart(jpeg) + (jpeg.size() - scanStart(jpeg)) / 2;
  // Starts halfway through the picture data, so the headers stay whole: with data from 600 to
  // 10600, bytes 5600 to 5799 are inverted. The i + 2 bound spares the end marker.
  for (std::size_t i = middle; i < middle + 200 && i + 2 < jpeg.size(); ++i)
    jpeg[i] = static_cast<std::uint8_t>(~jpeg[i]);
  save(path, jpeg);
}

} // namespace phototest
