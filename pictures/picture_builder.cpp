#include "pictures/picture_builder.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dots per inch

gdi::BitmapInfo sectionInfo(std::int32_t paddedWidth, std::int32_t height) {
  gdi::BitmapInfo info{};
  gdi::BitmapInfoHeader& header = info.header;
  header.size = sizeof(gdi::BitmapInfoHeader);
  header.width = paddedWidth;
  header.height = height; // positive: bottom-up rows
  header.planes = 1;
  header.bitCount = 24;
  header.compression = gdi::kBiRgb;
  header.sizeImage = static_cast<std::uint32_t>(std::int64_t{paddedWidth} * height * 3);
  header.xPelsPerMeter = kPixelsPerMetre;
  header.yPelsPerMeter = kPixelsPerMetre;
  header.clrUsed = 0;
  header.clrImportant = 0;
  return info;
}

#if defined(__SSE2__)
// Five pixels at once: in 16 bytes, each pixel's first and third bytes trade
// places (the 16th byte is the next pixel's, written again by the next step).
const std::uint8_t* swapFivePixels(const std::uint8_t* s, std::uint8_t* d) {
  const __m128i middle = _mm_setr_epi8(0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
  const __m128i first = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0);
  const __m128i third = _mm_setr_epi8(0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0);
  const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i swapped =
      _mm_or_si128(_mm_and_si128(u, middle), _mm_or_si128(_mm_and_si128(_mm_srli_si128(u, 2), first),
                                                          _mm_and_si128(_mm_slli_si128(u, 2), third)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), swapped);
  return s + 15;
}
#endif

// One row of `width` pixels, red, green, blue to blue, green, red.
void swapRow(const std::uint8_t* s, std::uint8_t* d, std::int32_t width) {
  std::int32_t x = 0;
#if defined(__SSE2__)
  // Sixteen bytes are read and written at a time, so a sixth pixel must follow.
  for (; x + 6 <= width; x += 5, d += 15) s = swapFivePixels(s, d);
#endif
  for (; x < width; ++x, s += 3, d += 3) {
    d[2] = s[0];
    d[1] = s[1];
    d[0] = s[2];
  }
}

// Source row i (red, green, blue) goes to memory row height - 1 - i (blue,
// green, red). The padding pixels at the end of each memory row are left alone.
void copyRowsBottomUp(const std::uint8_t* rgb, std::int32_t width, std::int32_t height, std::uint8_t* pixels,
                      std::int32_t paddedWidth) {
  const std::size_t sourceStride = static_cast<std::size_t>(width) * 3;
  const std::size_t memoryStride = static_cast<std::size_t>(paddedWidth) * 3;
  for (std::int32_t i = 0; i < height; ++i) {
    swapRow(rgb + static_cast<std::size_t>(i) * sourceStride,
            pixels + static_cast<std::size_t>(height - 1 - i) * memoryStride, width);
  }
}

} // namespace

std::int32_t align4(std::int32_t n) {
  // Worked in 64 bits so that widths near the top of the range do not overflow.
  return static_cast<std::int32_t>((std::int64_t{n} + 3) / 4 * 4);
}

cDib24::cDib24() = default;

cDib24::~cDib24() {
  if (bitmap) {
    gdi::deleteObject(bitmap);
  }
}

void cDib24::create(std::int32_t newWidth, std::int32_t newHeight) {
  if (bitmap) {
    gdi::deleteObject(bitmap);
    bitmap = {};
    pixels = nullptr;
  }
  width = newWidth;
  height = newHeight;
  paddedWidth = align4(width);
  const gdi::BitmapInfo info = sectionInfo(paddedWidth, height);

  screenDc = gdi::getScreenDc();
  void* bits = nullptr;
  bitmap = gdi::createDibSection(screenDc, &info, gdi::kDibRgbColours, &bits, nullptr, 0);
  gdi::releaseDc(screenDc);
  screenDc = {};

  if (!bitmap) {
    pixels = nullptr;
    return;
  }
  pixels = static_cast<std::uint8_t*>(bits);
  // Whoever pans over the picture goes by its own width, not the widened one.
  gdi::setContentWidth(bitmap, width);
}

void cDib24::fillFromRgb(const std::uint8_t* rgb, std::int32_t newWidth, std::int32_t newHeight) {
  create(newWidth, newHeight);
  if (!bitmap || pixels == nullptr || rgb == nullptr) {
    return;
  }
  copyRowsBottomUp(rgb, width, height, pixels, paddedWidth);
}

gdi::Bitmap makeBitmapFromRgb(const std::uint8_t* rgb, std::int32_t width, std::int32_t height) {
  cDib24 dib;
  dib.fillFromRgb(rgb, width, height);
  const gdi::Bitmap made = dib.bitmap;
  dib.pixels = nullptr;
  dib.bitmap = {};
  return made;
}
