#include "tools/artgen/picture.h"

#include "tools/artgen/noise.h"

namespace artgen {

Canvas drawPicture(const CatalogueEntry& entry) {
  Canvas canvas(entry.width, entry.height);
  const auto seed = static_cast<std::uint32_t>(entry.id);
  const Gradient sky{{0.0f, hex(0x0b0d22)}, {0.7f, hex(0x3a1f4a)}, {1.0f, hex(0xc0603a)}};
  forEachPixel(canvas, [&](int x, int y, Rgb& p) {
    const float v = static_cast<float>(y) / static_cast<float>(entry.height);
    const float n = fbm2(static_cast<float>(x) * 0.02f, static_cast<float>(y) * 0.02f, 4, seed);
    p = sky(v) * (0.6f + 0.6f * n);
  });
  return canvas;
}

}  // namespace artgen
