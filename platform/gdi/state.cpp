/*
 * Holds the single State that the drawing calls share and gives access to the screen's pixels.
 * Constructing the State also fills its tables with the stock objects, so their handles exist
 * before any caller can ask for them. The screen is left empty at that point and gets its memory
 * on the first call to screenSurface, unless device::initScreen ran earlier.
 */
#include "platform/gdi/state.h"

#include "platform/gdi/wiring.h"

namespace gdi::detail {
namespace {

// Takes the State as a parameter because the constructor is still running: calling state() here
// would re-enter the initialisation of its static.
Brush stockBrush(State& s, Colour colour) { return Brush{s.brushes.add(BrushObject{colour, 0}, true)}; }

Pen stockPen(State& s, Colour colour) { return Pen{s.pens.add(PenObject{kPsSolid, colour, 0}, true)}; }

} // namespace

State::State() {
  stock.brushes[0] = stockBrush(*this, rgb(255, 255, 255));
  stock.brushes[1] = stockBrush(*this, rgb(192, 192, 192));
  stock.brushes[2] = stockBrush(*this, rgb(128, 128, 128));
  stock.brushes[3] = stockBrush(*this, rgb(64, 64, 64));
  stock.brushes[4] = stockBrush(*this, rgb(0, 0, 0));
  stock.whitePen = stockPen(*this, rgb(255, 255, 255));
  stock.blackPen = stockPen(*this, rgb(0, 0, 0));
  BitmapObject one;
  // One 3-byte pixel with its row padded to 4 bytes, which is why the stride is 4.
  one.storage.assign(4, 0);
  one.width = one.height = one.contentWidth = 1;
  one.stride = 4;
  one.bytesPerPixel = 3;
  stock.bitmap = Bitmap{bitmaps.add(std::move(one), true)};
}

State& state() {
  // Never destroyed: objects with static lifetime elsewhere (a fader's working
  // bitmap, say) may still delete what they hold while the process exits.
  static State* const instance = new State();
  return *instance;
}

Surface screenSurface() {
  Screen& screen = state().screen;
  if (screen.pixels.empty()) device::initScreen();
  return Surface{reinterpret_cast<std::uint8_t*>(screen.pixels.data()),
                 screen.width,
                 screen.height,
                 screen.width * 4,
                 4,
                 true};
}

} // namespace gdi::detail
