#pragma once
// What the X11 room needs of SDL's windows and events: the X display and
// window behind an SDL window, the X event behind a window-manager event.

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace backend::sdl {

struct X11Handles {
  Display* display = nullptr;
  Window window = 0;
};

// The X display and window of `window`; none when it is not an X window.
std::optional<X11Handles> x11HandlesOf(SDL_Window* window);

// The X event a window-manager event carries; null when it is not X's.
const XEvent* x11EventOf(const SDL_SysWMmsg& message);

} // namespace backend::sdl
