#pragma once
// The device's side of the window layer: attaching a backend, feeding input,
// hooks for tests and tools. The system never includes this.

#include "platform/backend/backend.h"
#include "platform/wm/wm.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace wm::device {

// The backend that the message loop waits on and presents to. Not owned.
void attachBackend(backend::Backend* backend);
backend::Backend* attachedBackend();

// Queues an input event as if it came from the backend.
void injectInput(const backend::Event& event);

// Called after every WM_PAINT that the window layer dispatched to `hwnd`.
using PaintHook = std::function<void(Hwnd)>;
void setPaintHook(PaintHook hook);

// Shows the device's message box; the default writes the text to standard error
// and answers IDOK at once.
using MessageBoxHandler =
    std::function<int(const char16_t* text, const char16_t* caption, std::uint32_t flags)>;
void setMessageBoxHandler(MessageBoxHandler handler);

// Windows that exist now, for leak tests.
std::size_t liveWindows();

// Destroys every window, class, timer and queued message, for a fresh start.
void reset();

} // namespace wm::device
