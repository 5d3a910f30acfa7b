// What tests and tools may look at and control: pixels, live counts, faults, reset.
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/state.h"

namespace gdi::device {

Colour PixelView::at(std::int32_t x, std::int32_t y) const {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const detail::Surface s{bits, width, height, stride, bytesPerPixel, topDown};
  return detail::loadColour(s.pixel(x, y));
}

// The view does not own its pixels: bits points into the bitmap's storage, so it must not be used
// once the bitmap is deleted.
bool view(Bitmap bitmap, PixelView* out) {
  detail::BitmapObject* object = detail::state().bitmaps.find(bitmap.value);
  if (!object || !out) return false;
  // Done before the storage pointer is handed out, because the view later reads that memory
  // directly.
  object->writeAllRows();
  *out = PixelView{object->storage.data(), object->width,         object->height,
                   object->stride,         object->bytesPerPixel, object->topDown};
  return true;
}

std::size_t liveObjects(Kind kind) {
  detail::State& s = detail::state();
  switch (kind) {
  case Kind::dc: return s.dcs.live();
  case Kind::bitmap: return s.bitmaps.live();
  case Kind::brush: return s.brushes.live();
  case Kind::pen: return s.pens.live();
  default: return 0;
  }
}

std::size_t liveObjects() {
  return liveObjects(Kind::dc) + liveObjects(Kind::bitmap) + liveObjects(Kind::brush) + liveObjects(Kind::pen);
}

void refuseBitmapCreation(bool refuse) { detail::state().refuseBitmaps = refuse; }

void reset() {
  detail::State& s = detail::state();
  // Clearing moves each freed slot to its next generation, so a handle made with generation 1 no
  // longer matches the slot, now at 2.
  s.dcs.clear();
  s.bitmaps.clear();
  s.brushes.clear();
  s.pens.clear();
  // Stock objects stay; nothing holds them any more.
  for (const Brush b : s.stock.brushes) {
    // The contexts were dropped without deselecting, so a stock brush that two of them held would
    // still count 2 selections and start the next test with them.
    if (auto* brush = s.brushes.find(b.value)) brush->selections = 0;
  }
  for (const Pen p : {s.stock.whitePen, s.stock.blackPen}) {
    if (auto* pen = s.pens.find(p.value)) pen->selections = 0;
  }
  s.screen = detail::Screen{};
  s.screenDraws = 0;
  s.refuseBitmaps = false;
}

} // namespace gdi::device
