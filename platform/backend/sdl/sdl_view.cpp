/*
 * Keeps a copy of the device screen in shown_ and puts it in the window by one of two routes: the
 * X server scales it, or it is scaled here into SDL's window surface. show() passes changed rows
 * on while the size stays the same; a new size, a new arrangement or a redraw asks for the whole
 * picture. Each route remembers the window and places it last drew for, and widens a partial
 * update to everything when these have changed.
 */
#include "platform/backend/sdl/sdl_view.h"

#include "platform/backend/scaling/nearest_scale.h"
#include "platform/backend/sdl/sdl_x11_handles.h"
#include "platform/backend/x11/x11_scaled_view.h"

#include <algorithm>
#include <cstring>

namespace backend::sdl {

// The surface only borrows the pixels of shown_, so freeing it leaves them alone; it goes first,
// while they still exist.
WindowView::~WindowView() {
  if (source_) SDL_FreeSurface(source_);
}

void WindowView::show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return;
  const Size size{screen.width, screen.height};
  // source_ is also null after a failed creation, so the next frame of the same size tries again
  // from the start.
  if (source_ && size == shown_.size()) {
    shown_.showRows(*this, screen.pixels, changed);
    return;
  }
  // The old surface points into the old copy and must go before keep() takes a screen of another
  // size.
  if (source_) SDL_FreeSurface(source_);
  source_ = nullptr;
  shown_.keep(screen.pixels, size);
  // SDL wraps the copy without duplicating it, so the surface sees later changes to those pixels.
  // Rows are packed: a width of 320 gives a pitch of 1280 bytes.
  source_ = SDL_CreateRGBSurfaceWithFormatFrom(shown_.copy(), size.width, size.height, 32, size.width * 4,
                                               SDL_PIXELFORMAT_RGB888);
  if (!source_) return;
  SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
  // A new size of screen moves the border: everything again.
  draw(true, {0, size.height});
}

void WindowView::redraw() {
  if (source_) draw(true, {0, shown_.size().height});
}

void WindowView::arrange(std::vector<Rect> areas, std::optional<Size> windowSize) {
  areas_ = std::move(areas);
  // Replaced on each call: leaving the size out goes back to asking SDL.
  knownWindowSize_ = windowSize;
  redraw();
}

std::vector<Rect> WindowView::places(Size window) const {
  if (areas_.empty()) return {placement(window, shown_.size())};
  std::vector<Rect> places;
  places.reserve(areas_.size());
  // An area too small to show anything still gets an all-zero rectangle, so the result keeps the
  // order and indices of areas_.
  for (const Rect& area : areas_) places.push_back(placementIn(area, shown_.size()));
  return places;
}

Size WindowView::windowSize() const {
  if (knownWindowSize_) return *knownWindowSize_;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

const std::uint32_t* WindowView::heldPixels() const { return server_ ? server_->pixels() : nullptr; }

bool WindowView::drawnByHolder(bool everything, gdi::device::RowSpan rows, const std::uint32_t* pixels) {
  if (!triedServer_) {
    // Set before the attempt, so a window where the server cannot draw is asked about just once.
    triedServer_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const auto handles = x11HandlesOf(window_);
    if (driver && std::strcmp(driver, "x11") == 0 && handles)
      server_ = x11::X11ScaledView::make(handles->display, handles->window);
  }
  if (server_ && source_) {
    const Size window = windowSize();
    std::vector<Rect> where = places(window);
    if (x11::X11ScaledView::suits(shown_.size(), where)) {
      // A new size or arrangement moves the border.
      if (window != serverWindow_ || where != serverPlaces_) everything = true;
      if (everything) rows = {0, shown_.size().height};
      if (server_->draw(pixels, shown_.size(), window, where, rows.top, rows.bottom, everything)) {
        serverWindow_ = window;
        serverPlaces_ = std::move(where);
        return true;
      }
    }
  }
  // A non-empty serverWindow_ means the server drew last. Clearing target_ makes drawOnOurSide()
  // see an unfamiliar surface and repaint everything, border included.
  if (serverWindow_ != Size{}) {
    // The window surface takes over, from the whole picture.
    serverWindow_ = {};
    serverPlaces_.clear();
    target_ = nullptr;
  }
  return false;
}

std::optional<gdi::device::Pixels32> WindowView::shownScreen() const {
  if (!source_) return std::nullopt;
  return gdi::device::Pixels32{shown_.pixels(heldPixels()), shown_.size().width, shown_.size().height};
}

std::optional<Size> WindowView::screenSize() const {
  if (!source_) return std::nullopt;
  return shown_.size();
}

void WindowView::drawOnOurSide(bool everything, gdi::device::RowSpan rows) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  const Size targetSize{target->w, target->h};
  // A replaced or resized surface does not hold the earlier picture, so changed rows alone would
  // leave gaps.
  if (target != target_ || targetSize != targetSize_) {
    everything = true;
    rows = {0, shown_.size().height};
  }
  target_ = target;
  targetSize_ = targetSize;
  if (everything) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  const Rect whole{0, 0, targetSize.width, targetSize.height};
  Rect drawn{}; // the rows drawn, across every place
  for (const Rect& where : source_ ? places(targetSize) : std::vector<Rect>{}) {
    // A place reaching past the surface is skipped whole, because the scaling loop writes straight
    // into its pixels.
    if (where.width <= 0 || where.height <= 0 || !contains(whole, where)) continue;
    Rect done{};
    if (target->format->format == SDL_PIXELFORMAT_RGB888) {
      // The common case on X: the screen's own format, scaled by our loop,
      // several times faster than SDL's general one.
      const bool lock = SDL_MUSTLOCK(target);
      if (!lock || SDL_LockSurface(target) == 0) {
        done = scaleRowsInto(shown_.copy(), shown_.size(), static_cast<std::uint32_t*>(target->pixels),
                             static_cast<std::size_t>(target->pitch), where, rows.top, rows.bottom);
        if (lock) SDL_UnlockSurface(target);
      }
    } else {
      SDL_Rect clipped{where.x, where.y, where.width, where.height}; // the blit may change it
      SDL_BlitScaled(source_, nullptr, target, &clipped);
      // The blit ignores rows and draws the full screen, so the whole place counts as drawn.
      done = where;
    }
    if (done.width <= 0 || done.height <= 0) continue;
    if (drawn.width <= 0) {
      drawn = done;
      continue;
    }
    // Grows the update to the box around both places: 320x240 at (0,0) and at (400,0) become
    // 720x240 at (0,0), gap included.
    const std::int32_t left = std::min(drawn.x, done.x);
    const std::int32_t top = std::min(drawn.y, done.y);
    const std::int32_t right = std::max(drawn.x + drawn.width, done.x + done.width);
    const std::int32_t bottom = std::max(drawn.y + drawn.height, done.y + done.height);
    drawn = {left, top, right - left, bottom - top};
  }
  if (everything) {
    SDL_UpdateWindowSurface(window_);
  } else if (drawn.width > 0 && drawn.height > 0) {
    // On X this is one shared-memory put of just these rows.
    const SDL_Rect update{drawn.x, drawn.y, drawn.width, drawn.height};
    SDL_UpdateWindowSurfaceRects(window_, &update, 1);
  }
}

} // namespace backend::sdl
