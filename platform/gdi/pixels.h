#pragma once
// The pixel loops. Every rectangle and index handed in has already been clipped
// to the surfaces involved; nothing here checks bounds.

#include "platform/gdi/clip.h"
#include "platform/gdi/stretch_filter.h"
#include "platform/gdi/surface.h"

#include <cstdint>
#include <span>

namespace gdi::detail {

// Copies r between any two formats. When both are the same surface the rows are
// taken in an order that reads every row before it is overwritten.
void copyPixels(const Surface& dst, const Surface& src, const BlitRect& r);

// The rows of a copy that changed the destination, in destination rows
// [top, bottom); empty (0, 0) when none did.
struct ChangedRows {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
};

// As copyPixels, comparing each row as it goes: a row that already holds what
// the copy would write is left alone and not counted. Source row y is copied
// as black, whatever its memory holds, where blackRows[y] is not 0 (an empty
// span: no such row). Destination row y is known to be all black where
// knownBlack[y] is not 0 (an empty span: none is): such a row is not read
// again for a black source row, and the flags are kept true for what the copy
// leaves in the destination.
ChangedRows copyPixelsComparing(const Surface& dst, const Surface& src, const BlitRect& r,
                                std::span<const std::uint8_t> blackRows, std::span<std::uint8_t> knownBlack);

// Writes destination pixels from (left, top) on: column left + i takes source
// column srcColumns[i] and row top + j takes source row srcRows[j]; a negative
// entry leaves that column or row as it is.
void stretchPixels(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                   std::span<const std::int32_t> srcColumns, std::span<const std::int32_t> srcRows);

// Writes destination pixels from (left, top) on: pixel (left + i, top + j) is
// the sum over its column taps and row taps of source pixel times both weights;
// a column or row without taps is left as it is. Both sets of taps lie inside
// the source, and the source is not the destination.
void resamplePixels(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                    const AxisSamples& columns, const AxisSamples& rows);
// The two ways resamplePixels has. By rows: for 24-bit surfaces where every
// column has one or two taps close together (any magnification), each source
// row is resampled along the row once and a destination row blends two of
// those; false, having written nothing, where the geometry or the processor
// does not suit it. In general: any taps, any formats. Both write the same
// pixels.
bool resamplePixelsByRows(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                          const AxisSamples& columns, const AxisSamples& rows);
void resamplePixelsInGeneral(const Surface& dst, std::int32_t left, std::int32_t top, const Surface& src,
                             const AxisSamples& columns, const AxisSamples& rows);

void fillPixels(const Surface& dst, const Rect& r, Colour colour);

// Blends colour into count pixels from (x, y) with the coverage values:
// out = (c * a + p * (255 - a) + 127) / 255 per channel.
void blendPixels(const Surface& dst, std::int32_t x, std::int32_t y, const std::uint8_t* coverage,
                 std::int32_t count, Colour colour);

inline void plotPixel(const Surface& dst, std::int32_t x, std::int32_t y, Colour colour) {
  storeColour(dst.pixel(x, y), dst.bytesPerPixel, colour);
}

} // namespace gdi::detail
