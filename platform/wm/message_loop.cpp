// The message loop: fetching, translating, dispatching, sending, posting.

#include "platform/wm/attached_backend.h"
#include "platform/wm/input_routing.h"
#include "platform/wm/message_queue.h"
#include "platform/wm/painting.h"
#include "platform/wm/timers.h"
#include "platform/wm/window_tree.h"

namespace wm {
namespace {

// Hands out one message per getMessage call, trying the sources in a fixed order: posted messages,
// the quit code, queued input, backend events, a window to paint, a due timer. A backend event is
// not returned itself: routeEvent takes it and the search starts again from the posted messages.
// With nothing left, the loop presents changes and waits, passing on the next timer's due time.
// dispatchMessage and sendMessage call the window procedure directly, while postMessage and
// translateMessage append to the posted queue.
std::uint32_t plainCharacter(std::uint32_t keyCode) {
  if (keyCode >= 'A' && keyCode <= 'Z') {
    return keyCode - 'A' + 'a';
  }
  if ((keyCode >= '0' && keyCode <= '9') || keyCode == 0x20 || keyCode == 0x0D || keyCode == 0x1B ||
      keyCode == 0x08 || keyCode == 0x09) {
    return keyCode;
  }
  return 0;
}

// The exit code travels in wParam, and the false result is what ends a caller's loop around
// getMessage.
bool quitMessage(Msg* msg, int code) {
  detail::presentIfChanged();
  *msg = Msg{};
  msg->message = WM_QUIT;
  msg->wParam = static_cast<WParam>(code);
  msg->time = static_cast<std::uint32_t>(detail::now());
  return false;
}

} // namespace

bool getMessage(Msg* msg, Hwnd /*filter*/, std::uint32_t /*first*/, std::uint32_t /*last*/) {
  if (msg == nullptr) {
    return false;
  }
  for (;;) {
    // Posted messages go before the quit code, so those still waiting when postQuitMessage runs
    // are delivered first.
    if (auto posted = detail::takePosted()) {
      *msg = *posted;
      return true;
    }
    if (auto code = detail::takeQuit()) {
      return quitMessage(msg, *code);
    }
    if (auto input = detail::takeInput()) {
      *msg = *input;
      return true;
    }
    if (auto event = detail::pollEvent()) {
      detail::routeEvent(*event);
      continue;
    }
    // Nothing here clears the invalid area: until beginPaint or validateRect does, the window
    // stays due and timers wait behind it.
    if (const Hwnd h = detail::nextWindowToPaint()) {
      *msg = Msg{};
      msg->hwnd = h;
      msg->message = WM_PAINT;
      msg->time = static_cast<std::uint32_t>(detail::now());
      return true;
    }
    if (auto timer = detail::takeDueTimer(detail::now())) {
      *msg = *timer;
      return true;
    }
    detail::presentIfChanged();
    std::optional<backend::Event> event;
    if (!detail::waitForEvent(detail::nextTimerDue(), &event)) {
      // No backend and nothing due: no message could ever come.
      return quitMessage(msg, 0);
    }
    if (event) {
      detail::routeEvent(*event);
    }
  }
}

bool translateMessage(const Msg* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
    return false;
  }
  // The character that came with the key wins. Without one, key code 0x41 gives 0x61 ('a'), and a
  // key such as 0x70 gives 0, so no character message follows.
  const std::uint32_t character = msg->character != 0 ? msg->character : plainCharacter(msg->wParam);
  if (character == 0) {
    return false;
  }
  Msg charMsg = *msg;
  charMsg.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  charMsg.wParam = character;
  // Posted rather than queued as input, so the character is fetched before the next key in the
  // input queue.
  detail::pushPosted(charMsg);
  return true;
}

LResult dispatchMessage(const Msg* msg) {
  if (msg == nullptr) {
    return 0;
  }
  const detail::Window* w = detail::lookup(msg->hwnd);
  if (w == nullptr) {
    return 0;
  }
  // The procedure may change the window tree, so w is not used after this call; painted gets the
  // handle instead.
  const LResult result = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    detail::painted(msg->hwnd);
  }
  return result;
}

LResult sendMessage(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam) {
  const detail::Window* w = detail::lookup(hwnd);
  if (w == nullptr) {
    return 0;
  }
  return w->proc(hwnd, message, wParam, lParam);
}

bool postMessage(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam) {
  // A null handle is accepted: the message then reaches the loop without a window.
  if (hwnd && detail::lookup(hwnd) == nullptr) {
    return false;
  }
  Msg msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<std::uint32_t>(detail::now());
  detail::pushPosted(msg);
  return true;
}

} // namespace wm
