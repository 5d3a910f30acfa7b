/*
 * Builds an animated PNG in memory, chunk by chunk, with zlib for the compression and the
 * checksums. add() deflates a frame at once, so what waits for finish() is packed data and not raw
 * pixels. Nothing reaches the disk earlier, because the frame count stands ahead of the first
 * frame. finish() then lays out the signature, the header, the animation chunk, a control and a
 * data chunk for each frame and the end chunk, and writes them in one go.
 */
#include "tools/render/preview_formats.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace render {

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG numbers are stored high byte first: 1200 (0x4B0) becomes 00 00 04 B0.
void put32(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers the type and the data; `start` is
// therefore taken after the length has gone out.
void chunk(Bytes& out, const char type[4], const Bytes& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<std::uint32_t>(crc));
}

// One frame's image data: each row behind a filter byte (none), deflated.
Bytes deflateFrame(const RgbImage& frame) {
  // The filter byte makes each row one byte longer than its pixels: a 320x200 frame gives 961 *
  // 200 = 192200 raw bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
  Bytes raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(frame.height));
  for (std::int32_t y = 0; y < frame.height; ++y) {
    raw.push_back(0);
    const auto* row = frame.rgb.data() + rowBytes * static_cast<std::size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // Room for the worst case; compress2 then sets `size` to the bytes it used and the buffer is cut
  // to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(size);
  return packed;
}

// Frames must have the size given to the constructor: the headers state that size, while the data
// is packed by the frame's own.
class ApngPreview final : public PreviewWriter {
public:
  ApngPreview(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}

  void add(const RgbImage& frame) override { frames_.push_back(deflateFrame(frame)); }

  bool finish() override {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(width_));
    put32(header, static_cast<std::uint32_t>(height_));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk(out, "IHDR", header);
    Bytes animation;
    put32(animation, static_cast<std::uint32_t>(frames_.size()));
    put32(animation, 0); // loop for ever
    chunk(out, "acTL", animation);
    // Control chunks and fdAT chunks share this one count, and the first frame's IDAT takes no
    // number. Three frames give fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      Bytes control;
      put32(control, sequence++);
      put32(control, static_cast<std::uint32_t>(width_));
      put32(control, static_cast<std::uint32_t>(height_));
      // Offsets of zero: each frame covers the whole canvas, so nothing of the one before has to
      // be cleared or blended.
      put32(control, 0);
      put32(control, 0);
      // The delay is a fraction of a second; over 1000, its upper part is in milliseconds.
      put16(control, kFrameMilliseconds);
      put16(control, 1000);
      control.push_back(0); // dispose: none
      control.push_back(0); // blend: source
      chunk(out, "fcTL", control);
      // A viewer that knows no animation shows the IDAT, so the first frame doubles as the still
      // picture.
      if (i == 0) {
        chunk(out, "IDAT", frames_[i]);
      } else {
        Bytes data;
        put32(data, sequence++);
        data.insert(data.end(), frames_[i].begin(), frames_[i].end());
        chunk(out, "fdAT", data);
      }
    }
    chunk(out, "IEND", {});
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) {
      return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write, and a failed close counts as a failed write.
    return std::fclose(file) == 0 && written;
  }

private:
  std::string path_;
  int width_;
  int height_;
  std::vector<Bytes> frames_;
};

} // namespace

std::unique_ptr<PreviewWriter> makeApngPreview(const std::string& path, int width, int height) {
  return std::make_unique<ApngPreview>(path, width, height);
}

} // namespace render
