#include "platform/gdi/target.h"

#include "platform/gdi/clip.h"
#include "platform/gdi/state.h"

#include <algorithm>

namespace gdi::detail {
namespace {

std::optional<Target> resolve(Dc dc, bool forDrawing, bool clear = true) {
  State& s = state();
  DcObject* object = s.dcs.find(dc.value);
  if (!object) return std::nullopt;
  Target target;
  if (object->type == DcType::memory) {
    BitmapObject* bitmap = s.bitmaps.find(object->bitmap.value);
    if (!bitmap) return std::nullopt;
    if (clear) bitmap->clearIfPending();
    target.bitmap = bitmap;
    target.surface = bitmap->surface();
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

std::optional<Target> drawTarget(Dc dc) { return resolve(dc, true); }

std::optional<Target> copyTarget(Dc dc) { return resolve(dc, true, false); }

void prepareToCopy(const Target& target, const Rect& written) {
  if (!target.bitmap || !target.bitmap->clearPending) return;
  const bool all = written.left <= 0 && written.top <= 0 && written.right >= target.bitmap->width &&
                   written.bottom >= target.bitmap->height;
  if (all) {
    target.bitmap->clearPending = false;
  } else if (written.left >= 0 && written.top >= 0 && written.right <= target.bitmap->width &&
             written.bottom <= target.bitmap->height && written.left < written.right &&
             written.top < written.bottom) {
    target.bitmap->clearOutside(written);
  } else {
    target.bitmap->clearIfPending();
  }
}

std::optional<Target> readSource(Dc dc) { return resolve(dc, false); }

void noteDrawn(const Target& target, std::int32_t top, std::int32_t bottom) {
  if (!target.onScreen) return;
  State& s = state();
  ++s.screenDraws;
  if (bottom <= top) return;
  Screen& screen = s.screen;
  if (screen.changedBottom <= screen.changedTop) {
    screen.changedTop = top;
    screen.changedBottom = bottom;
  } else {
    screen.changedTop = std::min(screen.changedTop, top);
    screen.changedBottom = std::max(screen.changedBottom, bottom);
  }
}

void noteDrawn(const Target& target) { noteDrawn(target, target.area.top, target.area.bottom); }

} // namespace gdi::detail
