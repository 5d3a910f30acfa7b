// Selecting, deleting and the stock objects, brushes and pens.
#include "platform/gdi/state.h"

namespace gdi {
namespace {

using detail::DcObject;
using detail::DcType;
using detail::State;
using detail::state;

// Each refusal returns an empty Object and changes nothing: an unknown bitmap, a context that is
// not a memory one, or a bitmap held by another context. Success returns the replaced bitmap, so
// the caller can select it back later.
Object selectBitmap(State& s, Dc dc, DcObject& d, Bitmap bitmap) {
  auto* next = s.bitmaps.find(bitmap.value);
  if (!next || d.type != DcType::memory) return Object{};
  // Must come before the ownership test: a bitmap already held here has selectedInto set to this
  // very context and would be refused.
  if (bitmap == d.bitmap) return bitmap;
  // Several contexts may hold the stock bitmap at once, so it is never marked as owned.
  const bool stock = bitmap == s.stock.bitmap;
  if (!stock && next->selectedInto != 0) return Object{}; // held by another context
  if (auto* previous = s.bitmaps.find(d.bitmap.value)) previous->selectedInto = 0;
  if (!stock) next->selectedInto = dc.value;
  const Bitmap replaced = d.bitmap;
  d.bitmap = bitmap;
  return replaced;
}

template <class H, class Table>
Object selectCounted(Table& table, H& held, H next) {
  auto* object = table.find(next.value);
  if (!object) return Object{};
  // Selecting the object already held lowers and raises the same count, say 1 to 0 to 1, so it
  // stays correct.
  if (auto* previous = table.find(held.value)) --previous->selections;
  ++object->selections;
  const H replaced = held;
  held = next;
  return replaced;
}

} // namespace

Object selectObject(Dc dc, Object object) {
  State& s = state();
  DcObject* d = s.dcs.find(dc.value);
  if (!d) return Object{};
  switch (object.kind()) {
  case Kind::bitmap: return selectBitmap(s, dc, *d, object.as<Bitmap>());
  case Kind::brush: return selectCounted(s.brushes, d->brush, object.as<Brush>());
  case Kind::pen: return selectCounted(s.pens, d->pen, object.as<Pen>());
  default: return Object{};
  }
}

bool deleteObject(Object object) {
  State& s = state();
  switch (object.kind()) {
  case Kind::bitmap: {
    const auto* bitmap = s.bitmaps.find(object.value);
    // A bitmap still selected is kept and the result is false; selecting another in its place
    // clears selectedInto first.
    return bitmap && bitmap->selectedInto == 0 && s.bitmaps.remove(object.value);
  }
  case Kind::brush: {
    const auto* brush = s.brushes.find(object.value);
    return brush && brush->selections == 0 && s.brushes.remove(object.value);
  }
  case Kind::pen: {
    const auto* pen = s.pens.find(object.value);
    return pen && pen->selections == 0 && s.pens.remove(object.value);
  }
  default: return false;
  }
}

Object getStockObject(int id) {
  const detail::StockObjects& stock = state().stock;
  switch (id) {
  case 0:
  case 1:
  case 2:
  case 3:
  case 4: return stock.brushes[id];
  case 6: return stock.whitePen;
  case kBlackPen: return stock.blackPen;
  default: return Object{};
  }
}

Brush createSolidBrush(Colour colour) {
  // The mask keeps the low 24 bits, so 0xFF102030 is stored as 0x102030. The count starts at 0
  // because no context holds the brush yet.
  return Brush{state().brushes.add(detail::BrushObject{colour & 0xFFFFFFu, 0})};
}

Pen createPen(int style, std::int32_t /*width: every pen draws 1 pixel wide*/, Colour colour) {
  return Pen{state().pens.add(detail::PenObject{style, colour & 0xFFFFFFu, 0})};
}

} // namespace gdi
