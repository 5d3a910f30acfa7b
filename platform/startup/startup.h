#pragma once
// Assembling the device: the screen, the home page, the backend, the shell's
// message box. Programs call this before they hand control to the system.

#include "platform/backend/backend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace startup {

// Where a screensaver host (XScreenSaver) has the show drawn. The host
// watches for input itself: the host's taps, keys and focus are not the
// device's there.
struct SaverWindow {
  enum class Kind {
    own,   // a window of the show's own
    root,  // the root window of the display's default screen
    given, // the host's X window `id`
  };
  Kind kind = Kind::own;
  std::uint64_t id = 0;
};

struct Options {
  // The backend by name ("wayland", "x11", "sdl" or "headless"); without it
  // VORLEX_BACKEND's, and when that is unset or empty, the first of the
  // backend table that can run here: wayland where WAYLAND_DISPLAY is set, x11
  // where DISPLAY is, else headless (sdl only when named). The environment is
  // read here and nowhere else.
  std::optional<std::string> backend;
  bool aboutMode = false;   // a window instead of full screen on a display
  bool virtualTime = false; // headless only: the clock jumps to the next deadline
};

// The backend for these options, or nothing for an unknown name or a display
// that cannot be opened, with the reason in `failure` (one line) when it is
// given, else on standard error.
std::unique_ptr<backend::Backend> chooseBackend(const Options& options, std::string* failure = nullptr);

// The backend of a screensaver host's run, in saver mode, showing into
// `window`: chosen from the same table, among the backends that can show
// there (VORLEX_BACKEND aside), and reported the same way.
std::unique_ptr<backend::Backend> chooseSaverBackend(const SaverWindow& window, std::string* failure = nullptr);

// The device running on a backend: while it lives, the window layer waits on
// the backend and presents to it. It detaches the backend when it goes, so nothing (the
// instance's socket thread included) reaches a backend that is being destroyed:
// keep it in a variable declared after the backend.
class [[nodiscard]] Session {
public:
  explicit Session(backend::Backend& backend);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// Makes the screen, draws the home page, and attaches `backend` to the window
// layer, with the shell's message box, for as long as the session lives.
Session start(backend::Backend& backend);

} // namespace startup
