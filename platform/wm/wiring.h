#pragma once
// The device's side of the window layer as the other layers and the programs
// use it: attaching a backend, feeding input, the paint hook and the message
// box. Leak counts and the fresh start for tests are in diagnostics.h. The
// system never includes this.

#include "platform/backend/backend.h"
#include "platform/wm/wm.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace wm::device {

// The shell's top bar along the top of the screen: a top-level window made at
// CW_USEDEFAULT starts below it.
inline constexpr std::int32_t kTopBarHeight = 26;

// The backend that the message loop waits on and presents to. Not owned:
// attach nullptr before the backend goes away (the instance socket's thread
// may hand it events until then).
void attachBackend(backend::Backend* backend);
backend::Backend* attachedBackend();

// Queues an input event as if it came from the backend; from any thread.
void injectInput(const backend::Event& event);

// Called after every WM_PAINT that the window layer delivered to `hwnd`
// (dispatchMessage and updateWindow), on the UI thread.
using PaintHook = std::function<void(Hwnd)>;
void setPaintHook(PaintHook hook);

// Called on the UI thread whenever the foreground (active) top-level window
// changes, with that window and its title; a null handle and an empty title
// when none is active. The shell's top bar follows it.
using ActivationHook = std::function<void(Hwnd, const std::u16string& title)>;
void setActivationHook(ActivationHook hook);

// Shows the device's message box; the default writes the text to standard error
// and answers IDOK at once.
using MessageBoxHandler = std::function<int(const char16_t* text, const char16_t* caption, std::uint32_t flags)>;
void setMessageBoxHandler(MessageBoxHandler handler);

// ---- Across processes (the instance check sets these up) ------------------

// Serves the instance socket at `path` for the rest of the process: another
// start of the same user asks whether this process has a top-level window of a
// class and asks for it to be brought forward (a bringForward event through
// the attached backend). A stale socket file at `path` is replaced; the file is
// removed when the process ends. False when it cannot be served.
bool serveInstanceSocket(const std::string& path);

// Where findWindow asks when no top-level window of this process matches;
// empty for nowhere.
void setInstancePeer(const std::string& socketPath);

} // namespace wm::device
