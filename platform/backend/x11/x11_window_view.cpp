/*
 * Draws the device screen into one X window, scaled by the server where every place suits it, and
 * otherwise scaled into a buffer here and sent as an image. A frame of a new size repaints
 * everything, and so does a change of window size or areas once a screen has been shown. The two
 * ways of drawing share a record of who drew last and for which layout, so a switch between them
 * also repaints the border.
 */
#include "platform/backend/x11/x11_window_view.h"

#include "platform/backend/scaling/nearest_scale.h"
#include "platform/backend/x11/x11_scaled_view.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

namespace backend::x11 {
namespace {

// Our side's picture as X reads it: 32-bit words of 0x00RRGGBB.
XImage imageOf(std::uint32_t* pixels, Size size) {
  // The image only borrows the pixels, so they must outlive it, and XDestroyImage, which would
  // free them, must not be called on it. XInitImage comes last because it checks the fields set
  // before it.
  XImage image{};
  image.width = size.width;
  image.height = size.height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(pixels);
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = size.width * 4;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0x00FF00;
  image.blue_mask = 0x0000FF;
  XInitImage(&image);
  return image;
}

} // namespace

X11WindowView::X11WindowView(Display* display, unsigned long window, Size size)
    : display_(display), windowId_(window), window_(size) {}

X11WindowView::~X11WindowView() {
  // The server's view and the GC are both released through display_, which must still be open
  // here.
  server_.reset();
  if (gc_) XFreeGC(display_, static_cast<GC>(gc_));
}

void X11WindowView::show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  // A frame without pixels or area leaves the last picture standing.
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return;
  const Size size{screen.width, screen.height};
  if (size == shown_.size()) {
    shown_.showRows(*this, screen.pixels, changed);
    return;
  }
  // A new size of screen moves the border: everything again. Where the
  // server draws, its pixmap is the one copy of the screen kept.
  shown_.leave(size);
  if (drawnByHolder(true, {0, size.height}, screen.pixels)) return;
  shown_.keep(screen.pixels, size);
  drawOnOurSide(true, {0, size.height});
}

void X11WindowView::redraw() {
  if (shown_.any()) shown_.draw(*this, true, {0, shown_.size().height});
}

void X11WindowView::resize(Size size) {
  if (size == window_) return;
  window_ = size;
  redraw();
}

void X11WindowView::arrange(std::vector<Rect> areas) {
  areas_ = std::move(areas);
  redraw();
}

std::vector<Rect> X11WindowView::places() const {
  const Size device = screenSize({gdi::device::kDefaultScreenWidth, gdi::device::kDefaultScreenHeight});
  // With no areas set, the whole window is the one area.
  if (areas_.empty()) return {placement(window_, device)};
  std::vector<Rect> places;
  places.reserve(areas_.size());
  for (const Rect& area : areas_) places.push_back(placementIn(area, device));
  return places;
}

std::optional<gdi::device::Pixels32> X11WindowView::shownScreen() const {
  if (!shown_.any()) return std::nullopt;
  return gdi::device::Pixels32{shown_.pixels(heldPixels()), shown_.size().width, shown_.size().height};
}

const std::uint32_t* X11WindowView::heldPixels() const { return server_ ? server_->pixels() : nullptr; }

bool X11WindowView::drawnByHolder(bool everything, gdi::device::RowSpan rows, const std::uint32_t* pixels) {
  // One attempt only: a server that lacks the extensions is not asked again on each frame.
  if (!triedServer_) {
    triedServer_ = true;
    server_ = X11ScaledView::make(display_, windowId_);
  }
  if (server_) {
    std::vector<Rect> where = places();
    // One unsuitable place sends the whole window to our side. A 640x480 screen suits 1280x960
    // (scale 2) but not 1000x750, where 1000 / 640 gives 1 and 640 is not 1000.
    if (X11ScaledView::suits(shown_.size(), where)) {
      // A new size or arrangement, or our side's drawing before, moves the border.
      if (window_ != serverWindow_ || where != serverPlaces_ || clientDrew_) everything = true;
      if (everything) rows = {0, shown_.size().height};
      if (server_->draw(pixels, shown_.size(), window_, where, rows.top, rows.bottom, everything)) {
        serverWindow_ = window_;
        serverPlaces_ = std::move(where);
        clientDrew_ = false;
        return true;
      }
    }
  }
  return false;
}

void X11WindowView::drawOnOurSide(bool everything, gdi::device::RowSpan rows) {
  if (!gc_) gc_ = XCreateGC(display_, windowId_, 0, nullptr);
  GC gc = static_cast<GC>(gc_);
  // Taking over from the server, or drawing for the first time, paints the whole window whatever
  // rows were asked for.
  if (!clientDrew_) {
    everything = true;
    clientDrew_ = true;
    serverWindow_ = {};
    serverPlaces_.clear();
  }
  if (everything) {
    rows = {0, shown_.size().height};
    XSetForeground(display_, gc, 0);
    XFillRectangle(display_, windowId_, gc, 0, 0, static_cast<unsigned>(window_.width),
                   static_cast<unsigned>(window_.height));
  }
  const Rect whole{0, 0, window_.width, window_.height};
  for (const Rect& where : places()) {
    // A picture that does not lie inside the window is left out.
    if (where.width <= 0 || where.height <= 0 || !contains(whole, where)) continue;
    const Size picture{where.width, where.height};
    scaled_.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    // Scaled at the picture's own origin, so `done` must be shifted by `where`: row 20 of a
    // picture at y 60 lands on window row 80.
    const Rect done =
        scaleRowsInto(shown_.copy(), shown_.size(), scaled_.data(), static_cast<std::size_t>(picture.width) * 4,
                      {0, 0, picture.width, picture.height}, rows.top, rows.bottom);
    if (done.width <= 0 || done.height <= 0) continue;
    XImage image = imageOf(scaled_.data(), picture);
    // Xlib has taken the pixels by the time this returns, so the next place can reuse scaled_.
    XPutImage(display_, windowId_, gc, &image, done.x, done.y, where.x + done.x, where.y + done.y,
              static_cast<unsigned>(done.width), static_cast<unsigned>(done.height));
  }
}

} // namespace backend::x11
