/*
 * Decodes an animated WebP into pictures at a fixed time step and measures how far one picture is
 * from another. decodeWebpAnimation repeats a stored frame for as long as it is shown, so an index
 * in its result stands for a moment in time, not for a stored frame.
 */
#include "tests/tools/render/decoded_animation.h"

#include "tools/render/preview_writer.h"

#include <webp/demux.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace render_test {

std::vector<render::RgbImage> decodeWebpAnimation(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // data only points into bytes, which must therefore outlive the decoder.
  const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  std::vector<render::RgbImage> frames;
  // An unreadable file gives no bytes and thus no decoder, so the result is empty.
  if (decoder == nullptr) {
    return frames;
  }
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  const int width = static_cast<int>(info.canvas_width);
  const int height = static_cast<int>(info.canvas_height);
  int shownUntil = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* rgba = nullptr;
    int ends = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &ends)) {
      // A frame that fails to decode discards the earlier ones too, so a caller never gets half an
      // animation.
      frames.clear();
      break;
    }
    render::RgbImage picture{width, height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
      // The decoder owns rgba and reuses it for the next frame, so the colours are copied and
      // alpha is dropped.
      picture.rgb.insert(picture.rgb.end(), {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]});
    }
    // ends is the time in milliseconds at which this frame stops showing. A frame that lasts three
    // steps is added three times.
    for (; shownUntil < ends; shownUntil += render::kFrameMilliseconds) {
      frames.push_back(picture);
    }
  }
  WebPAnimDecoderDelete(decoder);
  return frames;
}

// shown must hold at least as many bytes as meant. A pixel counts once however many channels are
// off: with levels 8, differences of 3, 9 and 20 add one.
double shareOff(const render::RgbImage& shown, const render::RgbImage& meant, int levels) {
  const std::size_t pixels = meant.rgb.size() / 3;
  std::size_t off = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(shown.rgb[3 * i + c] - meant.rgb[3 * i + c]) > levels) {
        ++off;
        break;
      }
    }
  }
  return pixels == 0 ? 0.0 : static_cast<double>(off) / static_cast<double>(pixels);
}

} // namespace render_test
