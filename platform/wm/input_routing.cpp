// Input routing. A tap goes to the deepest visible window under it, in that
// window's client coordinates; a key to the focus window; activation changes
// and close requests to the foreground window; a request from another start
// brings a window of this process forward.

#include "platform/wm/input_routing.h"

#include "platform/wm/activation.h"
#include "platform/wm/class_registry.h"
#include "platform/wm/attached_backend.h"
#include "platform/wm/message_queue.h"
#include "platform/wm/window_tree.h"

namespace wm::detail {
namespace {

constexpr WParam MK_LBUTTON = 0x0001;
constexpr WParam MK_RBUTTON = 0x0002;
constexpr LParam kAltDown = 0x20000000; // the context bit of a key message
constexpr LParam kRepeatOnce = 1;

Msg inputMessage(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam, gdi::Point pt) {
  Msg msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<std::uint32_t>(now());
  msg.pt = pt;
  return msg;
}

// The foreground window, or the front visible top-level window when none is.
Hwnd frontWindow() {
  if (const Hwnd fg = getForegroundWindow()) {
    return fg;
  }
  for (Hwnd top : topLevelWindows()) {
    const Window* w = lookup(top);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0) {
      return top;
    }
  }
  return {};
}

void routeTap(const backend::Event& e) {
  const gdi::Point pt{e.x, e.y};
  const Hwnd target = windowAt(pt);
  const Window* w = lookup(target);
  if (w == nullptr) {
    return;
  }
  const Hwnd top = topLevelOf(target);
  if (getForegroundWindow() != top && (lookup(top)->exStyle & WS_EX_NOACTIVATE) == 0) {
    activate(top);
  }
  if ((w = lookup(target)) == nullptr) {
    return;
  }
  const gdi::Point origin = screenOrigin(*w);
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(pt.x - origin.x));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(pt.y - origin.y));
  const bool right = e.button == 2;
  pushInput(inputMessage(target, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
                         static_cast<LParam>(makeLong(x, y)), pt));
}

// With no focus window, a key goes to the active window, passed down to its
// front visible child while it has one: the window the user sees in front.
Hwnd keyTarget() {
  if (const Hwnd focus = getFocus(); focus && isWindowVisible(focus)) {
    return focus;
  }
  const Window* w = lookup(frontWindow());
  while (w != nullptr) {
    const Window* next = nullptr;
    for (auto it = w->children.rbegin(); it != w->children.rend() && next == nullptr; ++it) {
      const Window* child = lookup(*it);
      if (child != nullptr && (child->style & WS_VISIBLE) != 0) {
        next = child;
      }
    }
    if (next == nullptr) {
      return w->handle;
    }
    w = next;
  }
  return {};
}

void routeKey(const backend::Event& e) {
  const Hwnd target = keyTarget();
  if (!target) {
    return;
  }
  Msg msg = inputMessage(target, e.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, e.keyCode,
                         kRepeatOnce | (e.alt ? kAltDown : 0), {});
  msg.character = e.character;
  pushInput(msg);
}

void routeActivation(bool active) {
  if (active == hostActive()) {
    return;
  }
  setHostActive(active);
  if (const Hwnd fg = frontWindow()) {
    pushInput(inputMessage(fg, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0, {}));
  }
}

void bringForward(const std::u16string& className) {
  // This process's windows only: a request never travels on to another one.
  for (Hwnd top : topLevelWindows()) {
    const Window* w = lookup(top);
    if (w != nullptr && !w->destroying && sameName(className, w->className)) {
      showWindow(top, SW_SHOW);
      setForegroundWindow(top);
      if (backend::Backend* b = attachedBackend()) {
        b->raise();
      }
      return;
    }
  }
}

} // namespace

void routeEvent(const backend::Event& e) {
  switch (e.type) {
  case backend::Event::Type::tap: routeTap(e); break;
  case backend::Event::Type::key: routeKey(e); break;
  case backend::Event::Type::activation: routeActivation(e.active); break;
  case backend::Event::Type::close:
    if (const Hwnd fg = frontWindow()) {
      pushInput(inputMessage(fg, WM_CLOSE, 0, 0, {}));
    }
    break;
  case backend::Event::Type::bringForward: bringForward(e.className); break;
  }
}

} // namespace wm::detail
