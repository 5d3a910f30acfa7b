#pragma once
// The X11 backend's one class, for the backend's own files. Its parts lie
// apart: its life and the factory in x11_backend.cpp, the display and the
// window in x11_window.cpp, events and input in x11_events.cpp, the present
// in x11_present.cpp.

#include "platform/backend/x11/x11_backend.h"

#include "platform/backend/shared/event_inbox.h"
#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/window_backend.h"
#include "platform/backend/x11/x11_outputs.h"
#include "platform/backend/x11/x11_screen_wake.h"
#include "platform/backend/x11/x11_window_view.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace backend::x11 {

class X11Backend final : public WindowBackend {
public:
  using WindowBackend::WindowBackend;

  ~X11Backend() override;

  bool open();

  std::uint64_t now() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
  }

  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override;

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override;

  void raise() override;

  void inject(const Event& event) override;

  std::string name() const override { return "x11"; }

private:
  // How many frames may go to the server before one waits for it to have
  // drawn them all: about a second of the show.
  static constexpr int kFramesBeforeSync = 20;

  // The display, or the one line that says why it cannot be used.
  bool openDisplay();
  bool openOwnWindow();
  bool openForeignWindow();
  // Maps our window, with the first frame.
  void showWindow();
  // Our window has been mapped: it takes the focus, and in full screen the
  // keyboard.
  void mapped();

  // Where the pointer rests as the show starts.
  void restPointer();

  // The next X event that means something to the device, from those the
  // connection holds already; none when it holds no more.
  std::optional<Event> nextHostEvent();
  // Sleeps until the display or the inbox has something, or `timeout` ms
  // have passed (-1: no limit).
  void sleep(int timeout);

  std::optional<Event> translate(XEvent& event);
  std::optional<Event> foreignWindowEvent(const XEvent& event);
  std::optional<Event> outputsEvent(const XEvent& event);
  std::optional<Event> tap(const XButtonEvent& event);
  std::optional<Event> pointerMoved(const XMotionEvent& event);
  std::optional<Event> key(XKeyEvent& event);
  std::optional<Event> focus(const XFocusChangeEvent& event);
  // The device pixel a host point of our window shows, or the nearest one
  // (tappedPixel); an arranged window by the area the point is in.
  std::optional<Point> devicePixelAt(Point host, bool aboutPage) const;
  Size deviceSize() const;

  // Shares the display's monitors between our window and the covers, after
  // making the window cover the default screen when `fit`; then draws them
  // all again.
  void rearrange(bool fit);
  void showCoversWhole();

  Display* display_ = nullptr;
  Window window_ = 0;
  bool foreign_ = false; // drawing into a window someone else made
  bool gone_ = false;    // that window has been destroyed
  bool shown_ = false;   // our own window has been mapped (by the first present)
  bool viewable_ = false;
  Cursor blank_ = 0;
  Atom protocols_ = 0;
  Atom deleteWindow_ = 0;
  std::unique_ptr<X11WindowView> view_;
  std::unique_ptr<X11Outputs> outputs_; // saver mode full screen: every monitor
  ScreenWake wake_{options_.wakesOnMotion()};
  int framesUnsynced_ = 0;
  bool displayReadable_ = true; // the connection may hold data Xlib has not read
  bool unflushed_ = true;       // requests may wait in Xlib's buffer
  int wakeFd_ = -1; // an eventfd that inject() writes
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  EventInbox injected_;
};

} // namespace backend::x11
