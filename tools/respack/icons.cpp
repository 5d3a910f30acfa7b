/*
 * Draws the program's icons by formula and packs them as icon and icon group resources. emblem()
 * gives each pixel a brightness, which is scaled to a palette index, and ramp() supplies the
 * palette's colours. iconResources() puts out the images and then the groups, whose entries name
 * images by id and repeat their size, depth and byte count. imageBytes() works that count out
 * separately, so it must keep to the layout iconImageResource() writes: header, palette, colour
 * rows, mask rows.
 */
#include "tools/respack/icons.h"

#include "platform/res/res.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace respack {
namespace {

constexpr std::int32_t kMainGroup = 161;
constexpr std::int32_t kSmallGroup = 162;
constexpr std::uint32_t kHeaderSize = 40;
constexpr std::uint16_t kIconType = 1;

struct Rgb {
  double r, g, b;
};

// The palette ramp: black, deep blue, violet, amber, near white.
Rgb ramp(double t) {
  static constexpr Rgb stops[] = {{0, 0, 0}, {10, 14, 60}, {90, 30, 120}, {230, 140, 40}, {255, 240, 210}};
  constexpr int last = static_cast<int>(std::size(stops)) - 1;
  // The whole part picks a pair of stops and the rest mixes them: t = 0.375 gives 1.5, halfway
  // from {10, 14, 60} to {90, 30, 120}, which is {50, 22, 90}.
  const double at = std::clamp(t, 0.0, 1.0) * last;
  // At t = 1 this keeps the last pair, with f = 1, instead of reading past the table.
  const int i = std::min(static_cast<int>(at), last - 1);
  const double f = at - i;
  const Rgb& a = stops[i];
  const Rgb& b = stops[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// How bright the emblem is at a point, 0 to 1; negative outside it.
double emblem(double x, double y) {
  const double r = std::sqrt(x * x + y * y);
  if (r > 1.0) {
    return -1.0;
  }
  // A bright core that fades to nothing near r = 0.59 and a narrow ring around r = 0.8. The max
  // stops the square from rising again further out. The centre comes to about 0.87 and the ring to
  // about 0.92.
  const double core = std::pow(std::max(0.0, 1.0 - r * 1.7), 2.0);
  const double ring = std::exp(-std::pow((r - 0.8) / 0.1, 2.0));
  return std::clamp(0.12 + 0.75 * core + 0.8 * ring, 0.0, 1.0);
}

// Rows are padded to whole groups of four bytes: 16 pixels take 8 bytes at 4 bits and 4 bytes at 1
// bit.
std::size_t rowBytes(std::int32_t width, std::uint16_t bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

// Throws for an unknown id, so a group cannot be written with an entry for an image that does not
// exist.
const IconImage& imageById(std::int32_t id) {
  for (const IconImage& image : kIconImages) {
    if (image.id == id) {
      return image;
    }
  }
  throw std::invalid_argument("no icon image " + std::to_string(id));
}

// A 16-pixel image at 4 bits takes 40 + 16 * 4 + 16 * (8 + 4) = 296 bytes.
std::uint32_t imageBytes(const IconImage& image) {
  const std::size_t colours = std::size_t{1} << image.bitsPerPixel;
  const std::size_t size =
      kHeaderSize + colours * 4 +
      static_cast<std::size_t>(image.size) * (rowBytes(image.size, image.bitsPerPixel) + rowBytes(image.size, 1));
  return static_cast<std::uint32_t>(size);
}

} // namespace

// The inner numbers are ids from kIconImages.
std::vector<IconGroup> iconGroups() { return {{kMainGroup, {1, 2}}, {kSmallGroup, {3}}}; }

std::vector<std::uint8_t> iconImageResource(const IconImage& image) {
  const std::int32_t n = image.size;
  const std::uint16_t bits = image.bitsPerPixel;
  const int colours = 1 << bits;
  const std::size_t colourRow = rowBytes(n, bits);
  const std::size_t maskRow = rowBytes(n, 1);

  ByteWriter out;
  out.u32(kHeaderSize);
  out.i32(n);
  out.i32(n * 2); // colour rows and mask rows
  out.u16(1);
  out.u16(bits);
  out.u32(0); // no compression
  out.u32(static_cast<std::uint32_t>(static_cast<std::size_t>(n) * (colourRow + maskRow)));
  out.u32(0);
  out.u32(0);
  out.u32(0);
  out.u32(0);
  for (int i = 0; i < colours; ++i) {
    // Dividing by colours - 1 makes the first entry black and the last one the brightest stop. The
    // bytes go out as blue, green, red and a zero.
    const Rgb c = ramp(static_cast<double>(i) / (colours - 1));
    out.u8(static_cast<std::uint8_t>(std::lround(c.b)));
    out.u8(static_cast<std::uint8_t>(std::lround(c.g)));
    out.u8(static_cast<std::uint8_t>(std::lround(c.r)));
    out.u8(0);
  }

  // Colour rows, then mask rows (1: transparent), each from the bottom up.
  std::vector<std::uint8_t> colour(colourRow * static_cast<std::size_t>(n), 0);
  // Starts as all opaque; only pixels outside the emblem get their bit set.
  std::vector<std::uint8_t> mask(maskRow * static_cast<std::size_t>(n), 0);
  for (std::int32_t y = 0; y < n; ++y) {
    const std::size_t row = static_cast<std::size_t>(n - 1 - y);
    for (std::int32_t x = 0; x < n; ++x) {
      // Takes the pixel's centre into the range -1 to 1: with n = 16, columns 0 and 15 land on
      // -0.9375 and 0.9375, so the drawing is symmetric.
      const double v = emblem((x + 0.5) * 2.0 / n - 1.0, (y + 0.5) * 2.0 / n - 1.0);
      const auto column = static_cast<std::size_t>(x);
      if (v < 0) {
        // The leftmost pixel is the highest bit: column 10 sets 0x20 in byte 1. The colour index
        // stays 0, which is black.
        mask[row * maskRow + column / 8] |= static_cast<std::uint8_t>(0x80u >> (column % 8));
        continue;
      }
      const auto index = static_cast<unsigned>(std::lround(v * (colours - 1)));
      // One byte a pixel at 8 bits. The other branch packs 4-bit indices, two to a byte with the
      // left pixel in the high half, and suits no other depth.
      if (bits == 8) {
        colour[row * colourRow + column] = static_cast<std::uint8_t>(index);
      } else {
        colour[row * colourRow + column / 2] |= static_cast<std::uint8_t>(column % 2 == 0 ? index << 4 : index);
      }
    }
  }
  out.append(colour);
  out.append(mask);
  return out.take();
}

std::vector<std::uint8_t> iconGroupResource(const IconGroup& group) {
  // A header of three 16-bit fields, then 14 bytes for each image, ending in its resource id where
  // an .ico file would have an offset.
  ByteWriter out;
  out.u16(0);
  out.u16(kIconType);
  out.u16(static_cast<std::uint16_t>(group.images.size()));
  for (const std::int32_t id : group.images) {
    const IconImage& image = imageById(id);
    // One byte holds the side, so 256 becomes 0, which the format reads as 256.
    out.u8(static_cast<std::uint8_t>(image.size));
    out.u8(static_cast<std::uint8_t>(image.size));
    // The colour count; 0 stands for 256 or more.
    out.u8(static_cast<std::uint8_t>(image.bitsPerPixel >= 8 ? 0u : 1u << image.bitsPerPixel));
    out.u8(0);
    out.u16(1);
    out.u16(image.bitsPerPixel);
    out.u32(imageBytes(image));
    out.u16(static_cast<std::uint16_t>(id));
  }
  return out.take();
}

std::vector<Resource> iconResources() {
  std::vector<Resource> resources;
  // Covers every image in the table, whether or not a group names it.
  for (const IconImage& image : kIconImages) {
    resources.push_back({u"", res::RT_ICON, image.id, iconImageResource(image)});
  }
  for (const IconGroup& group : iconGroups()) {
    resources.push_back({u"", res::RT_GROUP_ICON, group.id, iconGroupResource(group)});
  }
  return resources;
}

} // namespace respack
