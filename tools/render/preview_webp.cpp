#include "tools/render/preview_formats.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>

namespace render {

namespace {

class WebpPreview final : public PreviewWriter {
public:
  WebpPreview(std::string path, int width, int height) : path_(std::move(path)) {
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    options.anim_params.loop_count = 0;
    // Between key frames the encoder keeps every pixel that moved less than
    // a few levels from the frame before, so a slow fade stalls and then
    // jumps, and what it kept drifts further from the show each frame. A key
    // frame at least every third frame bounds that drift to two frames' worth;
    // measured on the first 1000 frames of the show, every decoded frame then
    // has at most 0.6 % of its pixels more than 30 levels off (one frame in
    // eight had more than 1 % without them). Method 4 more than pays for the
    // key frames: those 1000 frames take 1.7 MiB, about 9 s to encode.
    options.kmin = 2;
    options.kmax = 3;
    // Frames that compress better losslessly (black bars, flat title cards)
    // may be written so.
    options.allow_mixed = 1;
    encoder_ = WebPAnimEncoderNew(width, height, &options);
    WebPConfigInit(&config_);
    config_.quality = 70;
    config_.method = 4;
  }
  ~WebpPreview() override { WebPAnimEncoderDelete(encoder_); }
  WebpPreview(const WebpPreview&) = delete;
  WebpPreview& operator=(const WebpPreview&) = delete;

  void add(const RgbImage& frame) override {
    if (encoder_ == nullptr) {
      return;
    }
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.width = frame.width;
    picture.height = frame.height;
    picture.use_argb = 1;
    WebPPictureImportRGB(&picture, frame.rgb.data(), frame.width * 3);
    WebPAnimEncoderAdd(encoder_, &picture, timestamp_, &config_);
    WebPPictureFree(&picture);
    timestamp_ += kFrameMilliseconds;
  }

  bool finish() override {
    if (encoder_ == nullptr) {
      return false;
    }
    WebPAnimEncoderAdd(encoder_, nullptr, timestamp_, nullptr);
    WebPData data;
    WebPDataInit(&data);
    bool ok = WebPAnimEncoderAssemble(encoder_, &data) != 0;
    if (ok) {
      std::FILE* out = std::fopen(path_.c_str(), "wb");
      ok = out != nullptr && std::fwrite(data.bytes, 1, data.size, out) == data.size;
      if (out != nullptr) {
        ok = std::fclose(out) == 0 && ok;
      }
    }
    WebPDataClear(&data);
    return ok;
  }

private:
  std::string path_;
  WebPAnimEncoder* encoder_ = nullptr;
  WebPConfig config_{};
  int timestamp_ = 0;
};

} // namespace

std::unique_ptr<PreviewWriter> makeWebpPreview(const std::string& path, int width, int height) {
  return std::make_unique<WebpPreview>(path, width, height);
}

} // namespace render
