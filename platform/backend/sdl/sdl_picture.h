#pragma once
// The device screen on a host window's own surface: scaled nearest-neighbour
// (sdl_scale, or SDL's blit for other formats) into the rectangle that
// sdl_geometry places, black around it. When only the screen changed, only its rectangle is drawn and
// sent to the host, so a frame costs the screen's scaled size, not the window's.

#include "platform/backend/sdl/sdl_geometry.h"
#include "platform/gdi/device.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace backend::sdl {

class WindowPicture {
public:
  explicit WindowPicture(SDL_Window* window) : window_(window) {}
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // Shows `screen` unless it is what is shown already.
  void show(const gdi::device::Pixels32& screen);
  // Draws the window again from what is shown: after an exposure or a change
  // of the window's size.
  void redraw();
  // The size of the screen shown; none before the first.
  std::optional<Size> screenSize() const;

private:
  void draw(bool everything);

  SDL_Window* window_;
  std::vector<std::uint32_t> shown_;
  Size size_;
  SDL_Surface* source_ = nullptr; // wraps shown_
  // The window surface drawn last, to see when the host made a new one.
  SDL_Surface* target_ = nullptr;
  Size targetSize_;
};

} // namespace backend::sdl
