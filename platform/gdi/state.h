#pragma once
// The graphics layer's objects and the screen. One UI thread uses them, so
// nothing here is locked.

#include "platform/gdi/gdi.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace gdi::detail {

// Leaves new elements uninitialised, so a bitmap's memory is cleared only when
// the bitmap needs it.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct BitmapObject {
  std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> storage; // exactly stride x height bytes
  // A new compatible bitmap is black, but its memory is written a row at a time,
  // only where a drawing reaches or a reader needs it: a flag per row, 1 while
  // the row is black and its memory not yet written. Empty when every row is
  // written (always, for sections and pictures). A black fill of the whole
  // bitmap returns it to unwritten black.
  std::vector<std::uint8_t> unwrittenRows;
  bool rowUnwritten(std::int32_t y) const {
    return !unwrittenRows.empty() && unwrittenRows[static_cast<std::size_t>(y)] != 0;
  }
  void makeAllUnwritten() { unwrittenRows.assign(static_cast<std::size_t>(height), 1); }
  // Writes the black of the unwritten rows in [top, bottom) (rows clipped to
  // the bitmap).
  void writeRows(std::int32_t top, std::int32_t bottom);
  void writeAllRows() { writeRows(0, height); }
  // The caller is about to write every pixel of `covered` (surface coordinates,
  // within the bitmap): the rest of its unwritten rows is written black.
  void coverRect(const Rect& covered);
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;
  std::int32_t bytesPerPixel = 3;
  bool topDown = true;
  bool section = false; // a device-independent section: its bits are handed out
  std::int32_t contentWidth = 0;
  std::uint32_t selectedInto = 0; // the context holding it, 0 when none (stock: never set)

  Surface surface() { return Surface{storage.data(), width, height, stride, bytesPerPixel, topDown}; }
};

struct BrushObject {
  Colour colour = 0;
  std::uint32_t selections = 0; // contexts holding it
};

struct PenObject {
  int style = kPsSolid;
  Colour colour = 0;
  std::uint32_t selections = 0;
};

enum class DcType : std::uint8_t { memory, screen, view };

struct DcObject {
  DcType type = DcType::memory;
  Point origin;  // screen position of the context's (0, 0); views only
  Rect clip;     // screen rectangle a view may change; views only
  Bitmap bitmap; // memory contexts only
  Brush brush;
  Pen pen;
};

struct StockObjects {
  Brush brushes[5]; // white, light grey, grey, dark grey, black
  Pen whitePen;
  Pen blackPen;
  Bitmap bitmap; // the 1x1 bitmap a new memory context holds
};

struct Screen {
  std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows from the top
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The rows drawing changed since the device last took them, [top, bottom);
  // a new screen counts as changed everywhere.
  std::int32_t changedTop = 0;
  std::int32_t changedBottom = std::numeric_limits<std::int32_t>::max();
  // Per row, 1 while every pixel of the row is known to be black: so a frame
  // copied with black rows does not read those rows again to find them black.
  // Only the graphics layer writes the screen, and every drawing that reaches
  // a row forgets it (noteDrawn); the plain copy keeps the flags itself.
  std::vector<std::uint8_t> blackRows;
};

struct State {
  State();
  ObjectTable<DcObject, Kind::dc> dcs;
  ObjectTable<BitmapObject, Kind::bitmap> bitmaps;
  ObjectTable<BrushObject, Kind::brush> brushes;
  ObjectTable<PenObject, Kind::pen> pens;
  StockObjects stock;
  Screen screen;
  std::uint64_t screenDraws = 0;
  bool refuseBitmaps = false;
};

State& state();

// The screen, made at the default size on first use.
Surface screenSurface();

} // namespace gdi::detail
