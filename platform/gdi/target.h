#pragma once
// A context seen as a place to draw or read: its surface, where its (0, 0) lies
// on that surface, and the part of the surface it may touch.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <optional>
#include <span>

namespace gdi::detail {

struct BitmapObject;

struct Target {
  Surface surface;
  Point origin; // surface position of the context's (0, 0)
  Rect area;    // surface rectangle the operation may touch; may be empty
  bool onScreen = false;
  BitmapObject* bitmap = nullptr; // a memory context's bitmap
};

// As drawTarget, but rows of a new bitmap may still be unwritten black (see
// BitmapObject); call prepareToCopy or prepareToRead before writing.
std::optional<Target> writeTarget(Dc dc);
// The operation is about to write every pixel of `written` (surface
// coordinates): the unwritten rows it reaches are made black around it.
void prepareToCopy(const Target& target, const Rect& written);
// A fill of `filled` with `colour` that leaves the bitmap all unwritten black
// instead of writing it: true when it did (a black fill of a whole compatible
// bitmap), false when the caller has to fill.
bool fillUnwritten(const Target& target, const Rect& filled, Colour colour);

// For drawing: a memory context's bitmap (nothing of the shared 1x1 stock bitmap),
// or the screen within a view's clip rectangle. None for a handle that is not a
// live context.
std::optional<Target> drawTarget(Dc dc);

// For reading: as drawTarget, but the stock bitmap reads as its one black pixel.
std::optional<Target> readSource(Dc dc);
// As readSource, with unwritten rows left as they are (their memory is not
// black yet): call prepareToRead for the rows read, or read them as black
// where unwrittenRows says.
std::optional<Target> peekSource(Dc dc);
// The operation is about to read pixels of surface rows [top, bottom) of
// `target`, a source, or a destination it blends onto or partly leaves as it
// is: their unwritten black is written.
void prepareToRead(const Target& target, std::int32_t top, std::int32_t bottom);
// Per surface row of `target`, not 0 while the row is unwritten black; empty
// when none is.
std::span<const std::uint8_t> unwrittenRows(const Target& target);

// Per surface row of `target`, not 0 while the row is known to be all black:
// the screen's rows (see Screen), empty for a bitmap.
std::span<std::uint8_t> knownBlackRows(const Target& target);

// Records that an operation changed pixels of target, in surface rows
// [top, bottom): on the screen those rows are no longer known to be black.
void noteDrawn(const Target& target, std::int32_t top, std::int32_t bottom);
// As noteDrawn, for a copy that kept knownBlackRows true itself.
void noteCopied(const Target& target, std::int32_t top, std::int32_t bottom);
// As above, for an operation that may have reached any row of target's area.
void noteDrawn(const Target& target);

} // namespace gdi::detail
