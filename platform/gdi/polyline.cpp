// Polylines with the selected pen.
#include "platform/gdi/line.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/state.h"
#include "platform/gdi/target.h"

namespace gdi {

// Fails without a target, without points or with fewer than two of them. A missing or non-solid
// pen still counts as success, with nothing drawn.
bool polyline(Dc dc, const Point* points, std::int32_t count) {
  const auto to = detail::drawTarget(dc);
  if (!to || !points || count < 2) return false;
  const detail::DcObject* d = detail::state().dcs.find(dc.value);
  const detail::PenObject* pen = d ? detail::state().pens.find(d->pen.value) : nullptr;
  if (!pen || pen->style != kPsSolid) return true;

  bool drawn = false;
  const detail::Surface& surface = to->surface;
  const Colour colour = pen->colour;
  const auto plot = [&](std::int32_t x, std::int32_t y) {
    detail::plotPixel(surface, x, y, colour);
    drawn = true;
  };
  // Held in 64 bits so that adding the origin to a point near the 32-bit limit cannot overflow.
  const std::int64_t ox = to->origin.x, oy = to->origin.y;
  for (std::int32_t i = 0; i + 1 < count; ++i) {
    detail::forEachLinePixel(points[i].x + ox, points[i].y + oy, points[i + 1].x + ox, points[i + 1].y + oy,
                             to->area, plot);
  }
  // When no pixel was plotted, the target is not reported as drawn on.
  if (drawn) detail::noteDrawn(*to);
  return true;
}

} // namespace gdi
