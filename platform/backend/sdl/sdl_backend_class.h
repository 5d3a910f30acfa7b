#pragma once
// The SDL backend's one class, for the backend's own files. As SDL's video
// drivers are, its parts lie apart: its life and the factory in
// sdl_backend.cpp, the display and the window in sdl_window.cpp, events and
// input in sdl_events.cpp, the buffers and present in sdl_present.cpp.

#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/sdl/sdl_view.h"
#include "platform/backend/sdl/sdl_x11_handles.h"
#include "platform/backend/shared/event_inbox.h"
#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/window_backend.h"
#include "platform/backend/x11/x11_outputs.h"
#include "platform/backend/x11/x11_screen_wake.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend::sdl {

class SdlBackend final : public WindowBackend {
public:
  using WindowBackend::WindowBackend;

  ~SdlBackend() override;

  bool open();

  std::uint64_t now() override { return SDL_GetTicks64() - start_; }

  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override;

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override;

  void raise() override;

  void inject(const Event& event) override;

  std::string name() const override { return "sdl"; }

private:
  static bool realDriver(const char* driver);

  // Only the drivers of the displays that are set and answer: on its own SDL
  // would go on to a driver that draws into memory when none of them can be
  // used (and Xlib would print its own complaints on the way). A driver the
  // user names in SDL_VIDEODRIVER is theirs to choose. False when no display
  // that is set can be used.
  bool chooseVideoDriver();

  // One line that names the display and says why it cannot be used: what
  // stands in the way of each display that was tried, or else `reason`, or
  // else what SDL said.
  void refuseDisplay(std::string reason = {}) const;

  void complain(const char* what) const { report(std::string(what) + ": " + SDL_GetError()); }

  // Where the pointer rests as the show starts. Only X tells where it is
  // before it moves; elsewhere it rests where it is first seen.
  void restPointer();

  // Shares the display's monitors between our window and the covers, after
  // making the window cover the default screen when `fit`; then draws them
  // all again.
  void rearrange(bool fit);

  void showCoversWhole();

  std::optional<Event> outputsEvent(const XEvent& event);

  // The device pixel a host point of our window shows, or the nearest one
  // (tappedPixel); an arranged window by the area the point is in.
  std::optional<Point> devicePixelAt(Point host, bool aboutPage) const;

  Size deviceSize() const;

  bool openOwnWindow();

  bool openForeignWindow();

  std::optional<Event> translate(const SDL_Event& host);

  // What X says of a window we follow: a host's window gone or resized, or
  // the monitors and covers of full screen.
  std::optional<Event> windowManagerEvent(const SDL_SysWMEvent& host);

  static Event close() { return Event::closeRequest(); }

  std::optional<Event> windowEvent(const SDL_WindowEvent& host);

  std::optional<Event> tap(const SDL_MouseButtonEvent& host);

  std::optional<Event> pointerMoved(const SDL_MouseMotionEvent& host);

  std::optional<Event> key(const SDL_KeyboardEvent& host);

  // The host sends the text a key makes right after the key itself.
  static std::uint32_t textOfKey();

  std::string x11Problem_;     // why $DISPLAY cannot be used, empty when it can
  std::string waylandProblem_; // the same of $WAYLAND_DISPLAY
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Window* wakeupWindow_ = nullptr;
  std::unique_ptr<WindowView> view_;
  std::unique_ptr<x11::X11Outputs> outputs_; // saver mode full screen on X: every monitor
  x11::ScreenWake wake_{options_.wakesOnMotion()};
  Uint32 windowId_ = 0;
  std::uint64_t foreignId_ = 0;
  bool foreign_ = false; // following a window someone else made
  bool gone_ = false;    // that window has been destroyed
  bool shown_ = false;   // our own window has been shown (by the first present)
  Uint64 start_ = 0;
  Uint32 wakeEvent_ = 0;
  EventInbox injected_;
};

} // namespace backend::sdl
