// Device contexts: the screen's, views onto the screen, memory contexts.
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/state.h"

namespace gdi {
namespace {

using detail::DcObject;
using detail::DcType;
using detail::State;
using detail::state;

// Gives every new context the stock black brush and pen, whatever the passed object held in those
// fields. Selections are counted only after the table has accepted the context, so a full table
// returns none and leaves the counts as they were.
Dc addDc(DcObject object) {
  State& s = state();
  object.brush = s.stock.brushes[kBlackBrush];
  object.pen = s.stock.blackPen;
  const Dc dc{s.dcs.add(object)};
  if (!dc) return dc;
  if (auto* brush = s.brushes.find(object.brush.value)) ++brush->selections;
  if (auto* pen = s.pens.find(object.pen.value)) ++pen->selections;
  return dc;
}

// Lets go of everything the context holds; deletes nothing.
void deselectAll(DcObject& dc) {
  State& s = state();
  // A bitmap has a single holder, so its mark is cleared, while brushes and pens are shared and
  // count their holders.
  if (auto* bitmap = s.bitmaps.find(dc.bitmap.value)) bitmap->selectedInto = 0;
  if (auto* brush = s.brushes.find(dc.brush.value)) --brush->selections;
  if (auto* pen = s.pens.find(dc.pen.value)) --pen->selections;
  dc = DcObject{};
}

// The memory flag says which sort the caller may remove: releaseDc refuses memory contexts and
// deleteDc refuses screen and view contexts.
bool removeDc(Dc dc, bool memory) {
  State& s = state();
  DcObject* object = s.dcs.find(dc.value);
  if (!object || (object->type == DcType::memory) != memory) return false;
  // Must come before the removal, which destroys the record of what was selected; the brush and
  // pen counts would otherwise stay raised.
  deselectAll(*object);
  return s.dcs.remove(dc.value);
}

} // namespace

Dc getScreenDc() { return addDc(DcObject{DcType::screen, {}, {}, {}, {}, {}}); }

bool releaseDc(Dc dc) { return removeDc(dc, false); }

Dc createCompatibleDc(Dc like) {
  State& s = state();
  // No handle at all is accepted, but a stale one is refused.
  if (like && !s.dcs.find(like.value)) return Dc{};
  DcObject object{DcType::memory, {}, {}, s.stock.bitmap, {}, {}};
  return addDc(object);
}

bool deleteDc(Dc dc) { return removeDc(dc, true); }

namespace device {

Dc createViewDc(Point origin, Rect clip) { return addDc(DcObject{DcType::view, origin, clip, {}, {}, {}}); }

Bitmap selectedBitmap(Dc dc) {
  const DcObject* object = state().dcs.find(dc.value);
  return object ? object->bitmap : Bitmap{};
}

} // namespace device
} // namespace gdi
