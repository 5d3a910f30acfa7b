// Activation and focus: the foreground (active) top-level window and the
// window with the keyboard focus.

#include "platform/wm/activation.h"

#include "platform/wm/wiring.h"

#include "platform/wm/remote_windows.h"
#include "platform/wm/window_tree.h"

namespace wm::detail {
namespace {

// Both are kept as handles, not pointers, and go through lookup before use, so a window that has
// gone counts as none.
struct Activation {
  Hwnd foreground;
  Hwnd focus;
  bool hostActive = true;
};

Activation& state() {
  static Activation a;
  return a;
}

device::ActivationHook& activationHook() {
  static device::ActivationHook hook;
  return hook;
}

// Tells the hook which window is in front now, if it is still the one.
void announceForeground(Hwnd expected) {
  // A handler run by the messages sent before this may have activated another window, which was
  // then announced by its own call; the outdated one is dropped here.
  if (!activationHook() || state().foreground != expected) {
    return;
  }
  const Window* w = lookup(expected);
  static const std::u16string none;
  activationHook()(w != nullptr ? expected : Hwnd{}, w != nullptr ? w->title : none);
}

void moveFocus(Hwnd to) {
  const Hwnd from = state().focus;
  if (from == to) {
    return;
  }
  // Stored before any message goes out, so a WM_KILLFOCUS handler that calls getFocus already sees
  // the new window.
  state().focus = to;
  if (lookup(from) != nullptr) {
    sendMessage(from, WM_KILLFOCUS, to.value, 0);
  }
  // The WM_KILLFOCUS handler may have destroyed the new window or moved the focus on; WM_SETFOCUS
  // then no longer applies.
  if (lookup(to) != nullptr && state().focus == to) {
    sendMessage(to, WM_SETFOCUS, from.value, 0);
  }
}

} // namespace

void activate(Hwnd topLevel) {
  Window* w = lookup(topLevel);
  if (w == nullptr || w->parent || w->destroying) {
    return;
  }
  // Done before the early return below, so a window that is already active is still raised.
  bringToFront(topLevel);
  const Hwnd previous = state().foreground;
  if (previous == topLevel) {
    return;
  }
  state().foreground = topLevel;
  if (lookup(previous) != nullptr) {
    sendMessage(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(topLevel.value));
  }
  // Checked again because the WM_ACTIVATE handler of the previous window can activate a third
  // window or destroy this one.
  if (state().foreground == topLevel && lookup(topLevel) != nullptr) {
    sendMessage(topLevel, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(previous.value));
  }
  announceForeground(topLevel);
}

void windowHidden(Hwnd h) {
  if (lookup(state().focus) != nullptr && isSameOrDescendant(state().focus, h)) {
    moveFocus({});
  }
  if (state().foreground == h) {
    state().foreground = {};
    sendMessage(h, WM_ACTIVATE, WA_INACTIVE, 0);
    // Comes before the announcement: when another window takes over, activate announces that one,
    // and the empty handle below no longer matches the foreground and is dropped.
    activateNextIfNone();
    announceForeground(Hwnd{});
  }
}

void windowDestroying(Hwnd h) {
  if (state().foreground == h) {
    state().foreground = {};
    sendMessage(h, WM_ACTIVATE, WA_INACTIVE, 0);
    announceForeground(Hwnd{});
  }
  // The focus is cleared without WM_KILLFOCUS, and after the WM_ACTIVATE above, so a focus which
  // that handler put into the dying window is cleared too.
  if (lookup(state().focus) != nullptr && isSameOrDescendant(state().focus, h)) {
    state().focus = {};
  }
}

void activateNextIfNone() {
  if (lookup(state().foreground) != nullptr) {
    return;
  }
  for (Hwnd top : topLevelWindows()) {
    const Window* w = lookup(top);
    if (w != nullptr && !w->destroying && (w->style & WS_VISIBLE) != 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0) {
      // Activation runs window procedures that may change the windows, so the walk ends here.
      activate(top);
      return;
    }
  }
}

bool hostActive() { return state().hostActive; }
void setHostActive(bool active) { state().hostActive = active; }

void resetActivation() { state() = Activation{}; }

} // namespace wm::detail

namespace wm {

void device::setActivationHook(ActivationHook hook) { detail::activationHook() = std::move(hook); }

bool setForegroundWindow(Hwnd h) {
  if (detail::isRemoteHandle(h)) {
    return detail::forwardRemoteWindow(h);
  }
  const Hwnd top = detail::topLevelOf(h);
  if (!top) {
    return false;
  }
  // The result says that a top-level window was found, not that it came forward: activate ignores
  // one that is being destroyed.
  detail::activate(top);
  return true;
}

Hwnd getForegroundWindow() {
  const Hwnd h = detail::state().foreground;
  return detail::lookup(h) != nullptr ? h : Hwnd{};
}

Hwnd setFocus(Hwnd h) {
  const Hwnd previous = getFocus();
  if (!h) {
    detail::moveFocus({});
    return previous;
  }
  if (detail::lookup(h) == nullptr) {
    return {};
  }
  const Hwnd top = detail::topLevelOf(h);
  if (detail::state().foreground != top) {
    // Activation comes first because defWindowProc answers WM_ACTIVATE by focusing the top-level
    // window. For a child of an inactive window the focus may thus land on the parent first, and
    // moveFocus below then passes it to the child.
    detail::activate(top);
  }
  // The handlers run by the activation may have destroyed the window.
  if (detail::lookup(h) != nullptr) {
    detail::moveFocus(h);
  }
  return previous;
}

Hwnd getFocus() {
  const Hwnd h = detail::state().focus;
  return detail::lookup(h) != nullptr ? h : Hwnd{};
}

} // namespace wm
