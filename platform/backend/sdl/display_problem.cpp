/*
 * Probes the displays named in the environment and answers with a phrase that says what stands in
 * the way, or an empty string when nothing was found.
 */
#include "platform/backend/sdl/display_problem.h"

#include <X11/Xlib.h>
#include <sys/stat.h>

#include <cstdlib>

namespace backend::sdl {
namespace {

bool socketAt(const std::string& path) {
  struct stat status{};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

std::string x11DisplayProblem() {
  if (Display* display = XOpenDisplay(nullptr)) {
    XCloseDisplay(display);
    return {};
  }
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return "no display is set";
  // A local display such as ":94" or ":94.0" is a socket of a known name.
  if (name[0] == ':') {
    // atoi stops at the first character that is no digit, so ":94.0" gives 94 and the path ends in
    // X94.
    if (!socketAt("/tmp/.X11-unix/X" + std::to_string(std::atoi(name + 1)))) return "no X server runs there";
    return "the X server refuses the connection";
  }
  return "the X server cannot be reached or refuses the connection";
}

std::string waylandDisplayProblem() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!name || !*name) return "no display is set";
  std::string path = name;
  // A name without a leading slash is relative to the runtime directory: "wayland-0" under
  // /run/user/1000 becomes /run/user/1000/wayland-0.
  if (name[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return "XDG_RUNTIME_DIR, where its socket would be, is not set";
    path = std::string(runtime) + "/" + name;
  }
  if (!socketAt(path)) return "no Wayland compositor runs there";
  return {};
}

} // namespace backend::sdl
