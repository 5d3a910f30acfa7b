// The plain rectangle copy.
#include "platform/gdi/clip.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/target.h"

namespace gdi {

bool bitBlt(Dc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Dc src,
            std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
  if (rop != kSrcCopy) return false;
  const auto to = detail::writeTarget(dst);
  const auto from = detail::peekSource(src);
  if (!to || !from) return false;
  const auto r =
      detail::clipBlit(to->area, std::int64_t{x} + to->origin.x, std::int64_t{y} + to->origin.y, from->area,
                       std::int64_t{sx} + from->origin.x, std::int64_t{sy} + from->origin.y, width, height);
  if (!r) return true;
  if (to->onScreen) {
    // What the device shows next depends on which rows really changed; rows
    // of the source still unwritten are read as the black they are.
    const detail::ChangedRows changed = detail::copyPixelsComparing(
        to->surface, from->surface, *r, detail::unwrittenRows(*from), detail::knownBlackRows(*to));
    detail::noteCopied(*to, changed.top, changed.bottom);
  } else {
    detail::prepareToRead(*from, r->sy, r->sy + r->height);
    detail::prepareToCopy(*to, Rect{r->dx, r->dy, r->dx + r->width, r->dy + r->height});
    detail::copyPixels(to->surface, from->surface, *r);
  }
  return true;
}

} // namespace gdi
