#pragma once
// A context seen as a place to draw or read: its surface, where its (0, 0) lies
// on that surface, and the part of the surface it may touch.

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <optional>

namespace gdi::detail {

struct BitmapObject;

struct Target {
  Surface surface;
  Point origin; // surface position of the context's (0, 0)
  Rect area;    // surface rectangle the operation may touch; may be empty
  bool onScreen = false;
  BitmapObject* bitmap = nullptr; // a memory context's bitmap
};

// For a copy: as drawTarget, but a new bitmap's memory may still wait to be
// cleared; call prepareToCopy before writing.
std::optional<Target> copyTarget(Dc dc);
// The copy is about to write every pixel of `written` (surface coordinates):
// a new bitmap wholly covered is never cleared, one partly covered is now.
void prepareToCopy(const Target& target, const Rect& written);

// For drawing: a memory context's bitmap (nothing of the shared 1x1 stock bitmap),
// or the screen within a view's clip rectangle. None for a handle that is not a
// live context.
std::optional<Target> drawTarget(Dc dc);

// For reading: as drawTarget, but the stock bitmap reads as its one black pixel.
std::optional<Target> readSource(Dc dc);

// Records that an operation changed pixels of target, in surface rows
// [top, bottom).
void noteDrawn(const Target& target, std::int32_t top, std::int32_t bottom);
// As above, for an operation that may have reached any row of target's area.
void noteDrawn(const Target& target);

} // namespace gdi::detail
