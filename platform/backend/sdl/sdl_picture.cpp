/*
 * Keeps a copy of the device screen and paints it onto the window's SDL surface. show() refreshes
 * the copy and redraw() reuses it; both end in draw(), which decides between the whole window and
 * the screen's rectangle alone.
 */
#include "platform/backend/sdl/sdl_picture.h"

#include "platform/backend/sdl/sdl_scale.h"

#include <algorithm>

namespace backend::sdl {

WindowPicture::~WindowPicture() {
  // Frees only the surface; the pixels belong to shown_, which is destroyed after this body.
  if (source_) SDL_FreeSurface(source_);
}

void WindowPicture::show(const gdi::device::Pixels32& screen) {
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return;
  const Size size{screen.width, screen.height};
  const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  const bool sameSize = source_ && size == size_;
  // sameSize is tested first because it ensures that the incoming screen has as many pixels as
  // shown_.
  if (sameSize && std::equal(shown_.begin(), shown_.end(), screen.pixels)) return;
  // At the same size the vector keeps its storage, so source_ still points at valid pixels. A new
  // size may move them, which is why the surface is made anew below.
  shown_.assign(screen.pixels, screen.pixels + count);
  if (!sameSize) {
    if (source_) SDL_FreeSurface(source_);
    size_ = size;
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(shown_.data(), size.width, size.height, 32, size.width * 4,
                                                 SDL_PIXELFORMAT_RGB888);
    // With source_ null, the next show() counts as a new size and tries again.
    if (!source_) return;
    SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
  }
  // A new size of screen moves the border: everything again.
  draw(!sameSize);
}

void WindowPicture::redraw() { draw(true); }

std::optional<Size> WindowPicture::screenSize() const {
  if (!source_) return std::nullopt;
  return size_;
}

void WindowPicture::draw(bool everything) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  const Size targetSize{target->w, target->h};
  // A replaced or resized surface does not hold the earlier picture, so drawing the rectangle
  // alone would leave its border undefined.
  if (target != target_ || targetSize != targetSize_) everything = true;
  target_ = target;
  targetSize_ = targetSize;
  if (everything) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  // Before the first screen the rectangle is empty, and the window is just painted black.
  const Rect where = source_ ? placement(targetSize, size_) : Rect{};
  SDL_Rect destination{where.x, where.y, where.width, where.height};
  if (where.width > 0 && where.height > 0) {
    if (target->format->format == SDL_PIXELFORMAT_RGB888) {
      // The common case on X: the screen's own format, scaled by our loop,
      // several times faster than SDL's general one.
      const bool lock = SDL_MUSTLOCK(target);
      if (!lock || SDL_LockSurface(target) == 0) {
        scaleInto(shown_.data(), size_, static_cast<std::uint32_t*>(target->pixels),
                  static_cast<std::size_t>(target->pitch), where);
        if (lock) SDL_UnlockSurface(target);
      }
    } else {
      SDL_Rect clipped = destination; // the blit may change it
      SDL_BlitScaled(source_, nullptr, target, &clipped);
    }
  }
  if (everything) {
    SDL_UpdateWindowSurface(window_);
  } else if (where.width > 0 && where.height > 0) {
    SDL_UpdateWindowSurfaceRects(window_, &destination, 1);
  }
}

} // namespace backend::sdl
