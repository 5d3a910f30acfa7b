#include "platform/gdi/target.h"

#include "platform/gdi/clip.h"
#include "platform/gdi/state.h"

namespace gdi::detail {
namespace {

std::optional<Target> resolve(Dc dc, bool forDrawing) {
  State& s = state();
  DcObject* object = s.dcs.find(dc.value);
  if (!object) return std::nullopt;
  Target target;
  if (object->type == DcType::memory) {
    BitmapObject* bitmap = s.bitmaps.find(object->bitmap.value);
    if (!bitmap) return std::nullopt;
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

std::optional<Target> readSource(Dc dc) { return resolve(dc, false); }

void noteDrawn(const Target& target) {
  if (target.onScreen) ++state().screenDraws;
}

} // namespace gdi::detail
