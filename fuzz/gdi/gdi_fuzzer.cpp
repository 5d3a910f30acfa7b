// Random geometry at every drawing operation, on bitmaps of random sizes and
// formats and on a view of the screen. Under the address sanitizer any access
// outside a bitmap, the screen or a coverage mask is caught; besides, the plain
// copy, the fill and the stretch are checked pixel by pixel against a direct
// model of what they must do, and the handle rules are checked as they are met.

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/gdi.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace gdi;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Image {
  std::int32_t width = 0, height = 0;
  std::vector<Colour> pixels;
  Colour at(std::int64_t x, std::int64_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Image imageOf(Bitmap b) {
  device::PixelView v;
  check(device::view(b, &v));
  Image out{v.width, v.height, {}};
  for (std::int32_t y = 0; y < v.height; ++y)
    for (std::int32_t x = 0; x < v.width; ++x) out.pixels.push_back(v.at(x, y));
  return out;
}

struct Canvas {
  Dc dc;
  Bitmap bitmap; // none for the view of the screen
};

std::int32_t coordinate(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
  case 0: return std::numeric_limits<std::int32_t>::min();
  case 1: return std::numeric_limits<std::int32_t>::max();
  case 2: return in.ConsumeIntegral<std::int32_t>();
  default: return in.ConsumeIntegralInRange<std::int32_t>(-40, 80);
  }
}

Bitmap makeBitmap(FuzzedDataProvider& in) {
  const std::int32_t w = in.ConsumeIntegralInRange(1, 37);
  const std::int32_t h = in.ConsumeIntegralInRange(1, 19);
  switch (in.ConsumeIntegralInRange(0, 2)) {
  case 0: return createCompatibleBitmap(Dc{}, w, h);
  default: {
    BitmapInfo info{};
    info.header.width = w;
    info.header.height = in.ConsumeBool() ? -h : h;
    void* bits = nullptr;
    const Bitmap b = createDibSection(Dc{}, &info, kDibRgbColours, &bits);
    check(b && bits != nullptr);
    // Fill the pixel memory, padding included, with noise.
    BitmapDesc desc;
    check(getBitmapInfo(b, &desc));
    auto* bytes = static_cast<std::uint8_t*>(bits);
    for (std::int32_t i = 0; i < desc.widthBytes * desc.height; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 31 + w);
    return b;
  }
  }
}

void expectCopy(const Image& before, const Image& src, const Image& after, std::int64_t x, std::int64_t y,
                std::int64_t w, std::int64_t h, std::int64_t sx, std::int64_t sy) {
  for (std::int32_t py = 0; py < before.height; ++py)
    for (std::int32_t px = 0; px < before.width; ++px) {
      Colour want = before.at(px, py);
      const std::int64_t i = px - x, j = py - y;
      if (i >= 0 && j >= 0 && i < w && j < h && src.contains(sx + i, sy + j)) want = src.at(sx + i, sy + j);
      check(after.at(px, py) == want);
    }
}

// The stretch's model, one axis at a time: the weights (out of 128) that
// destination position d of a run dl long gives to the source positions of the
// run that starts at s0 and is sl long, inside a source of the given size. None
// when the source position under d's centre is outside the source. A whole
// factor either way takes that position alone; otherwise a magnification
// blends the two positions either side of d's centre by distance and a
// shrink every covered position by its share, never reaching outside the
// source run or the source, whose edge position takes what lies beyond.
struct Weight {
  std::int64_t index;
  std::int64_t weight;
};

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::vector<Weight> axisWeights(std::int64_t d, std::int64_t dl, std::int64_t s0, std::int64_t sl,
                                std::int64_t size) {
  const std::int64_t nearest = s0 + ((2 * d + 1) * sl) / (2 * dl);
  if (nearest < 0 || nearest >= size) return {};
  const std::int64_t lo = std::max<std::int64_t>(0, s0), hi = std::min(size, s0 + sl);
  if (dl % sl == 0 || sl % dl == 0) return {{nearest, 128}};
  std::vector<Weight> out;
  if (dl > sl) {
    const std::int64_t num = (2 * d + 1) * sl - dl, den = 2 * dl;
    const std::int64_t i = floorDiv(num, den);
    const std::int64_t right = ((num - i * den) * 128 + den / 2) / den;
    out.push_back({std::clamp(s0 + i, lo, hi - 1), 128 - right});
    out.push_back({std::clamp(s0 + i + 1, lo, hi - 1), right});
    return out;
  }
  // In units of 1 / dl of a source position, d covers [d * sl, (d + 1) * sl).
  const auto share = [&](std::int64_t edge) {
    const std::int64_t covered = std::clamp(edge, d * sl, (d + 1) * sl) - d * sl;
    return (covered * 128 + sl / 2) / sl;
  };
  for (std::int64_t k = lo; k < hi; ++k) {
    const std::int64_t from = k == lo ? d * sl : (k - s0) * dl;
    const std::int64_t to = k == hi - 1 ? (d + 1) * sl : (k - s0 + 1) * dl;
    out.push_back({k, share(to) - share(from)});
  }
  return out;
}

void expectStretch(const Image& before, const Image& src, const Image& after, std::int64_t x, std::int64_t y,
                   std::int64_t w, std::int64_t h, std::int64_t sx, std::int64_t sy, std::int64_t sw,
                   std::int64_t sh) {
  for (std::int32_t py = 0; py < before.height; ++py)
    for (std::int32_t px = 0; px < before.width; ++px) {
      Colour want = before.at(px, py);
      const std::int64_t i = px - x, j = py - y;
      if (i >= 0 && j >= 0 && i < w && j < h && sw > 0 && sh > 0) {
        const auto columns = axisWeights(i, w, sx, sw, src.width);
        const auto rows = axisWeights(j, h, sy, sh, src.height);
        if (!columns.empty() && !rows.empty()) {
          std::uint64_t sum[3] = {};
          for (const Weight& r : rows)
            for (const Weight& c : columns) {
              const Colour p = src.at(c.index, r.index);
              const auto weight = static_cast<std::uint64_t>(r.weight * c.weight);
              sum[0] += redOf(p) * weight;
              sum[1] += greenOf(p) * weight;
              sum[2] += blueOf(p) * weight;
            }
          const auto channel = [&](int k) { return static_cast<std::uint8_t>((sum[k] + (1u << 13)) >> 14); };
          want = rgb(channel(0), channel(1), channel(2));
        }
      }
      check(after.at(px, py) == want);
    }
}

void run(FuzzedDataProvider& in) {
  device::reset();
  device::initScreen(in.ConsumeIntegralInRange(1, 48), in.ConsumeIntegralInRange(1, 48));

  std::vector<Canvas> canvases;
  std::vector<Object> previous;
  const int count = in.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < count; ++i) {
    const Bitmap b = makeBitmap(in);
    check(static_cast<bool>(b));
    const Dc dc = createCompatibleDc(Dc{});
    previous.push_back(selectObject(dc, b));
    check(static_cast<bool>(previous.back()));
    canvases.push_back({dc, b});
  }
  const Rect clip{coordinate(in), coordinate(in), coordinate(in), coordinate(in)};
  canvases.push_back(
      {device::createViewDc(Point{in.ConsumeIntegralInRange(-50, 50), in.ConsumeIntegralInRange(-50, 50)}, clip),
       Bitmap{}});
  const Colour brushColour = in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
  const Brush brush = createSolidBrush(brushColour);
  const Pen pen = createPen(kPsSolid, 1, in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF);
  for (const Canvas& c : canvases) selectObject(c.dc, pen);

  const auto pick = [&]() -> const Canvas& {
    return canvases[in.ConsumeIntegralInRange<std::size_t>(0, canvases.size() - 1)];
  };

  for (int step = 0; step < 48 && in.remaining_bytes() > 0; ++step) {
    const Canvas& dst = pick();
    const Canvas& src = pick();
    const bool model = dst.bitmap && src.bitmap; // memory to memory: checked pixel by pixel
    Image before, source;
    if (model) {
      before = imageOf(dst.bitmap);
      source = imageOf(src.bitmap);
    }
    switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: {
      const std::int32_t x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
      const std::int32_t sx = coordinate(in), sy = coordinate(in);
      check(bitBlt(dst.dc, x, y, w, h, src.dc, sx, sy, kSrcCopy));
      if (model) expectCopy(before, source, imageOf(dst.bitmap), x, y, w, h, sx, sy);
      break;
    }
    case 1: {
      const std::int32_t x = coordinate(in), y = coordinate(in), w = coordinate(in), h = coordinate(in);
      const std::int32_t sx = coordinate(in), sy = coordinate(in), sw = coordinate(in), sh = coordinate(in);
      const bool done = stretchBlt(dst.dc, x, y, w, h, src.dc, sx, sy, sw, sh, kSrcCopy);
      check(done == (w >= 0 && h >= 0 && sw >= 0 && sh >= 0));
      if (!model || !done || dst.dc == src.dc) break;
      if (w == sw && h == sh) {
        expectCopy(before, source, imageOf(dst.bitmap), x, y, w, h, sx, sy);
      } else {
        expectStretch(before, source, imageOf(dst.bitmap), x, y, w, h, sx, sy, sw, sh);
      }
      break;
    }
    case 2: {
      const Rect r{coordinate(in), coordinate(in), coordinate(in), coordinate(in)};
      check(fillRect(dst.dc, r, brush));
      if (!model) break;
      const Image after = imageOf(dst.bitmap);
      for (std::int32_t py = 0; py < after.height; ++py)
        for (std::int32_t px = 0; px < after.width; ++px) {
          const bool inside = px >= r.left && px < r.right && py >= r.top && py < r.bottom;
          check(after.at(px, py) == (inside ? brushColour : before.at(px, py)));
        }
      break;
    }
    case 3: {
      std::vector<Point> points(in.ConsumeIntegralInRange<std::size_t>(2, 6));
      for (Point& p : points) p = Point{coordinate(in), coordinate(in)};
      check(polyline(dst.dc, points.data(), static_cast<std::int32_t>(points.size())));
      break;
    }
    case 4: {
      const std::int32_t w = in.ConsumeIntegralInRange(1, 40), h = in.ConsumeIntegralInRange(1, 24);
      const std::int32_t stride = w + in.ConsumeIntegralInRange(0, 5);
      // Exactly as many bytes as the mask spans, so reading one more is caught.
      std::vector<std::uint8_t> mask(static_cast<std::size_t>((h - 1) * stride + w));
      for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>(i * 97);
      check(blendCoverage(dst.dc, coordinate(in), coordinate(in), mask.data(), w, h, stride,
                          in.ConsumeIntegral<std::uint32_t>()));
      break;
    }
    case 5: {
      // A selected bitmap is neither deleted nor selected a second time.
      if (!dst.bitmap) break;
      check(!deleteObject(dst.bitmap));
      if (dst.dc != src.dc && src.bitmap) check(!selectObject(src.dc, dst.bitmap));
      break;
    }
    case 6: {
      // A handle that has gone is refused by everything.
      const Bitmap gone = createCompatibleBitmap(Dc{}, 2, 2);
      check(deleteObject(gone));
      BitmapDesc desc;
      check(!getBitmapInfo(gone, &desc));
      check(!selectObject(dst.dc, gone));
      const Dc goneDc = createCompatibleDc(Dc{});
      check(deleteDc(goneDc));
      check(!bitBlt(goneDc, 0, 0, 1, 1, src.dc, 0, 0, kSrcCopy));
      check(!fillRect(goneDc, Rect{0, 0, 1, 1}, brush));
      break;
    }
    }
  }

  for (std::size_t i = 0; i < canvases.size(); ++i) {
    selectObject(canvases[i].dc, getStockObject(kBlackPen));
    if (canvases[i].bitmap) {
      selectObject(canvases[i].dc, previous[i]);
      check(deleteDc(canvases[i].dc));
      check(deleteObject(canvases[i].bitmap));
    } else {
      check(releaseDc(canvases[i].dc));
    }
  }
  check(deleteObject(brush));
  check(deleteObject(pen));
  check(device::liveObjects() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  run(in);
  return 0;
}
