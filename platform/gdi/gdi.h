#pragma once
// The device's 2D graphics layer: device contexts, bitmaps, sections, brushes,
// pens, plain and stretching copies. Everything is reached through handles.
//
// Handles are typed and checked. 0 is none. A handle's value carries its kind,
// its slot and the slot's generation, so a deleted, stale or wrong-kind handle is
// recognised and the call refused (it returns 0 / false / none), never undefined
// behaviour.

#include <compare>
#include <cstdint>

namespace gdi {

enum class Kind : std::uint8_t { none = 0, dc = 1, bitmap = 2, brush = 3, pen = 4 };

// value = kind << 28 | generation << 16 | slot.
inline constexpr std::uint32_t kKindShift = 28;

constexpr Kind kindOf(std::uint32_t value) {
  return value == 0 ? Kind::none : static_cast<Kind>(value >> kKindShift);
}

template <Kind K>
struct Handle {
  std::uint32_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

using Dc = Handle<Kind::dc>;
using Bitmap = Handle<Kind::bitmap>;
using Brush = Handle<Kind::brush>;
using Pen = Handle<Kind::pen>;

// Any object that can be selected into a context or deleted: a bitmap, a brush
// or a pen. Typed handles convert to it; `as<...>` converts back, giving none
// when the kind does not match.
struct Object {
  std::uint32_t value = 0;
  constexpr Object() = default;
  constexpr Object(Bitmap h) : value(h.value) {}
  constexpr Object(Brush h) : value(h.value) {}
  constexpr Object(Pen h) : value(h.value) {}
  constexpr explicit operator bool() const { return value != 0; }
  constexpr Kind kind() const { return kindOf(value); }
  template <class H>
  constexpr H as() const;
  friend constexpr bool operator==(Object, Object) = default;
};

template <>
constexpr Bitmap Object::as<Bitmap>() const {
  return kind() == Kind::bitmap ? Bitmap{value} : Bitmap{};
}
template <>
constexpr Brush Object::as<Brush>() const {
  return kind() == Kind::brush ? Brush{value} : Brush{};
}
template <>
constexpr Pen Object::as<Pen>() const {
  return kind() == Kind::pen ? Pen{value} : Pen{};
}

// Colours are laid out 0x00BBGGRR; the top byte is ignored.
using Colour = std::uint32_t;
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Colour{r} | Colour{g} << 8 | Colour{b} << 16;
}
constexpr std::uint8_t redOf(Colour c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t greenOf(Colour c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blueOf(Colour c) { return static_cast<std::uint8_t>(c >> 16); }

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

// Right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  constexpr std::int32_t width() const { return right - left; }
  constexpr std::int32_t height() const { return bottom - top; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

// ---- Device contexts -------------------------------------------------------

// The whole screen's context (the screen is made at its default size if it does
// not exist yet). Release it with releaseDc. Counted as a live context until then.
Dc getScreenDc();
bool releaseDc(Dc dc);

// A memory context whose pixel format follows `like` (the screen's if `like`
// is none). It starts with a 1x1 stock bitmap, the black brush and the black pen
// selected.
Dc createCompatibleDc(Dc like);
// Refused for a context that is not a memory context. The bitmap selected into
// it is deselected, not deleted.
bool deleteDc(Dc dc);

// Selects a bitmap, brush or pen; returns the object of the same kind that it
// replaces, or none when refused. A bitmap is selected into one context at most,
// and only into a memory context; selecting it again where it already is returns
// it. Brushes and pens may be held by any number of contexts.
Object selectObject(Dc dc, Object object);

// Refused while the object is selected into a context, and for stock objects.
bool deleteObject(Object object);

// ---- Bitmaps ---------------------------------------------------------------

// A bitmap in the screen's 32-bit XRGB format, starting black, whatever `like`
// holds (none stands for the screen). None for a size that cannot be met (zero,
// negative, or more than 256 MiB of pixels).
Bitmap createCompatibleBitmap(Dc like, std::int32_t width, std::int32_t height);

// The 40-byte header of a device-independent bitmap.
struct BitmapInfoHeader {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0; // negative: rows stored top-down; positive: bottom-up
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0; // kBiRgb
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct RgbQuad {
  std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

struct BitmapInfo {
  BitmapInfoHeader header;
  RgbQuad colours[1];
};

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kDibRgbColours = 0;

// A 24-bit section: 3 bytes a pixel (blue, green, red), rows padded to a
// multiple of 4 bytes, zero-filled. Its pixel memory's address goes to *bits.
// A creation that cannot be met (not 24-bit, compressed, a zero or too large
// size, no header) returns none and sets *bits to null. The section and offset
// arguments are accepted for form's sake; only null / 0 are supported.
Bitmap createDibSection(Dc dc, const BitmapInfo* info, std::uint32_t usage, void** bits, void* section = nullptr,
                        std::uint32_t offset = 0);

// What getBitmapInfo reports of a bitmap.
struct BitmapDesc {
  std::int32_t width = 0;
  std::int32_t height = 0;     // always positive
  std::int32_t widthBytes = 0; // bytes of one row, padding included
  std::uint16_t planes = 1;
  std::uint16_t bitsPixel = 0; // 32 or 24
  void* bits = nullptr;        // a section's pixel memory; null for compatible bitmaps
  // The width of the picture the bitmap holds: `width` unless the bitmap was
  // made wider than its picture (rows widened to a multiple of 4 pixels) and
  // setContentWidth said so.
  std::int32_t contentWidth = 0;
};
bool getBitmapInfo(Bitmap bitmap, BitmapDesc* desc);
// Records that only the leftmost `width` columns hold the picture (1 to the
// bitmap's width).
bool setContentWidth(Bitmap bitmap, std::int32_t width);

// ---- Copies ----------------------------------------------------------------

inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// Copies width x height pixels from (sx, sy) of src to (x, y) of dst, clipped to
// both bitmaps and to dst's clip rectangle. Any two formats; source and
// destination may overlap. A zero or negative size copies nothing. Only SRCCOPY
// is supported; any other operation is refused. A context that still holds its
// 1x1 stock bitmap reads as one black pixel and is never drawn into.
bool bitBlt(Dc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Dc src,
            std::int32_t sx, std::int32_t sy, std::uint32_t rop);

// Resamples the source rectangle onto the destination rectangle (nearest
// neighbour: each destination pixel takes the source pixel under its centre).
// With equal sizes it is exactly bitBlt. Clipped in destination space;
// destination pixels whose source pixel lies outside the source are left as
// they are. A negative size is refused (no mirroring); a zero size draws nothing.
bool stretchBlt(Dc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Dc src,
                std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop);

// ---- Brushes, pens, lines --------------------------------------------------

inline constexpr int kWhiteBrush = 0;
inline constexpr int kBlackBrush = 4;
inline constexpr int kBlackPen = 7;
// Stock objects are never deleted.
Object getStockObject(int id);

Brush createSolidBrush(Colour colour);
bool fillRect(Dc dc, const Rect& rect, Brush brush);

inline constexpr int kPsSolid = 0;
// Only solid pens are drawn, and always 1 pixel wide whatever width is asked.
Pen createPen(int style, std::int32_t width, Colour colour);
// Lines through the points with the selected pen; the last point is not drawn.
// Refused for fewer than 2 points.
bool polyline(Dc dc, const Point* points, std::int32_t count);

// Paints `colour` through an 8-bit coverage mask (0 keeps the pixel, 255 is the
// colour, a between: (c * a + p * (255 - a) + 127) / 255 per channel), its
// top-left at (x, y) of dc, clipped like a copy. Rows of the mask are `stride`
// bytes apart; refused for no mask or a stride below width. The text renderer
// draws its glyphs with it.
bool blendCoverage(Dc dc, std::int32_t x, std::int32_t y, const std::uint8_t* coverage, std::int32_t width,
                   std::int32_t height, std::int32_t stride, Colour colour);

} // namespace gdi
