/*
 * Turns a context handle into the surface, origin and area an operation may touch, and keeps the
 * shared state's record of what was drawn. The four public lookups share one resolver and differ
 * in two flags: whether the stock bitmap is barred, and whether unwritten black rows are written
 * at once. When they are left unwritten, the caller prepares the rows it needs before touching
 * pixels; after drawing, it reports the rows it reached.
 */
#include "platform/gdi/target.h"

#include "platform/gdi/clip.h"
#include "platform/gdi/state.h"

#include <algorithm>

namespace gdi::detail {
namespace {

std::optional<Target> resolve(Dc dc, bool forDrawing, bool writeBlack) {
  State& s = state();
  DcObject* object = s.dcs.find(dc.value);
  if (!object) return std::nullopt;
  Target target;
  if (object->type == DcType::memory) {
    BitmapObject* bitmap = s.bitmaps.find(object->bitmap.value);
    if (!bitmap) return std::nullopt;
    if (writeBlack) bitmap->writeAllRows();
    target.bitmap = bitmap;
    target.surface = bitmap->surface();
    // Drawing on the stock bitmap still yields a target, but with an empty area, so the caller
    // sees a live context with nothing to touch.
    const bool readOnly = forDrawing && object->bitmap == s.stock.bitmap;
    target.area = readOnly ? Rect{} : target.surface.bounds();
    return target;
  }
  target.surface = screenSurface();
  target.onScreen = true;
  if (object->type == DcType::screen) {
    target.area = target.surface.bounds();
  } else {
    target.origin = object->origin;
    target.area = intersect(object->clip, target.surface.bounds());
  }
  return target;
}

} // namespace

std::optional<Target> drawTarget(Dc dc) { return resolve(dc, true, true); }

std::optional<Target> writeTarget(Dc dc) { return resolve(dc, true, false); }

void prepareToCopy(const Target& target, const Rect& written) {
  if (target.bitmap) target.bitmap->coverRect(written);
}

bool fillUnwritten(const Target& target, const Rect& filled, Colour colour) {
  BitmapObject* bitmap = target.bitmap;
  // The match must be exact: a fill reaching past the bitmap's edges returns false too, so the
  // rectangle has to be clipped first.
  if (!bitmap || colour != 0 || bitmap->section || filled != target.surface.bounds()) return false;
  bitmap->makeAllUnwritten();
  return true;
}

std::optional<Target> readSource(Dc dc) { return resolve(dc, false, true); }

std::optional<Target> peekSource(Dc dc) { return resolve(dc, false, false); }

void prepareToRead(const Target& target, std::int32_t top, std::int32_t bottom) {
  if (target.bitmap) target.bitmap->writeRows(top, bottom);
}

std::span<const std::uint8_t> unwrittenRows(const Target& target) {
  if (!target.bitmap) return {};
  return target.bitmap->unwrittenRows;
}

std::span<std::uint8_t> knownBlackRows(const Target& target) {
  if (!target.onScreen) return {};
  return state().screen.blackRows;
}

void noteCopied(const Target& target, std::int32_t top, std::int32_t bottom) {
  if (!target.onScreen) return;
  State& s = state();
  ++s.screenDraws;
  if (bottom <= top) return;
  Screen& screen = s.screen;
  // An empty range is replaced, not merged: joining rows 40 to 50 to an empty 0 to 0 would give 0
  // to 50. Adding 100 to 110 afterwards gives 40 to 110, gap included.
  if (screen.changedBottom <= screen.changedTop) {
    screen.changedTop = top;
    screen.changedBottom = bottom;
  } else {
    screen.changedTop = std::min(screen.changedTop, top);
    screen.changedBottom = std::max(screen.changedBottom, bottom);
  }
}

void noteDrawn(const Target& target, std::int32_t top, std::int32_t bottom) {
  noteCopied(target, top, bottom);
  if (!target.onScreen) return;
  std::vector<std::uint8_t>& black = state().screen.blackRows;
  const auto rows = static_cast<std::int32_t>(black.size());
  for (std::int32_t y = std::max(top, 0); y < std::min(bottom, rows); ++y) black[static_cast<std::size_t>(y)] = 0;
}

void noteDrawn(const Target& target) { noteDrawn(target, target.area.top, target.area.bottom); }

} // namespace gdi::detail
