/*
 * Checks for a Wayland display by looking for its socket in the file system, without connecting.
 */
#include "platform/backend/shared/display_problem.h"

#include <sys/stat.h>

namespace backend {

bool isSocket(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

std::string waylandDisplayProblem(const Displays& displays) {
  if (displays.wayland.empty()) return "no display is set";
  std::string path = displays.wayland;
  // A relative name such as wayland-0 under /run/user/1000 becomes /run/user/1000/wayland-0; an
  // absolute one is used unchanged.
  if (path[0] != '/') {
    if (displays.runtimeDir.empty()) return "XDG_RUNTIME_DIR, where its socket would be, is not set";
    path = displays.runtimeDir + "/" + path;
  }
  if (!isSocket(path)) return "no Wayland compositor runs there";
  return {};
}

} // namespace backend
