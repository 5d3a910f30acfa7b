/*
 * Asks SDL for the X11 side of its windows and messages, answering nothing for other video
 * systems.
 */
#include "platform/backend/sdl/sdl_x11_handles.h"

namespace backend::sdl {

std::optional<X11Handles> x11HandlesOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // SDL needs the version filled in first; the x11 fields count only under this subsystem.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Handles{info.info.x11.display, info.info.x11.window};
}

const XEvent* x11EventOf(const SDL_SysWMmsg& message) {
  return message.subsystem == SDL_SYSWM_X11 ? &message.msg.x11.event : nullptr;
}

} // namespace backend::sdl
