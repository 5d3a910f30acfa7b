#include "platform/backend/x11/x11_display_problem.h"

#include "platform/backend/shared/display_problem.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace backend::x11 {
namespace {

// Runs `call` with standard error sent to the null device.
template <typename Call>
auto quietly(Call call) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  auto result = call();
  if (saved >= 0 && null >= 0) dup2(saved, STDERR_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return result;
}

} // namespace

std::string displayProblem(const std::string& name) {
  if (!name.empty()) {
    // The server's refusal would go to standard error as it stands, beside
    // the one line that says it all.
    xcb_connection_t* connection = quietly([&] { return xcb_connect(name.c_str(), nullptr); });
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) return {};
    if (error == XCB_CONN_CLOSED_PARSE_ERR) return "it is not a display name";
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) return "it has no such screen";
  }
  if (name.empty()) return "no display is set";
  // A local display such as ":94" or ":94.0" is a socket of a known name.
  if (name[0] == ':') {
    if (!isSocket("/tmp/.X11-unix/X" + std::to_string(std::atoi(name.c_str() + 1))))
      return "no X server runs there";
    return "the X server refuses the connection";
  }
  return "the X server cannot be reached or refuses the connection";
}

} // namespace backend::x11
