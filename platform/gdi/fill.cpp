// Rectangle fills with a brush.
#include "platform/gdi/clip.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/state.h"
#include "platform/gdi/target.h"

namespace gdi {

bool fillRect(Dc dc, const Rect& rect, Brush brush) {
  const detail::BrushObject* b = detail::state().brushes.find(brush.value);
  const auto to = detail::writeTarget(dc);
  // Both handles are checked before the rectangle, so a stale brush is refused even when nothing
  // would be drawn.
  if (!b || !to) return false;
  const std::int64_t ox = to->origin.x;
  const std::int64_t oy = to->origin.y;
  // An inverted rectangle also comes out empty here and counts as success.
  const Rect r = detail::clipRect(rect.left + ox, rect.top + oy, rect.right + ox, rect.bottom + oy, to->area);
  if (detail::isEmpty(r)) return true;
  // When this reports true the fill is finished, and the pixel path below is skipped.
  if (detail::fillUnwritten(*to, r, b->colour)) return true;
  detail::prepareToCopy(*to, r);
  detail::fillPixels(to->surface, r, b->colour);
  detail::noteDrawn(*to, r.top, r.bottom);
  return true;
}

} // namespace gdi
