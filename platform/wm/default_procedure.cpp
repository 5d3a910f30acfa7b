// The default window procedure: what a window does with a message its own
// procedure leaves alone.

#include "platform/wm/window_tree.h"

namespace wm {

LResult defWindowProc(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam /*lParam*/) {
  const detail::Window* w = detail::lookup(hwnd);
  if (w == nullptr) {
    return 0;
  }
  switch (message) {
  case WM_CLOSE: destroyWindow(hwnd); return 0;
  case WM_PAINT: {
    PaintStruct ps;
    beginPaint(hwnd, &ps);
    endPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND: {
    const gdi::Brush brush = w->background.as<gdi::Brush>();
    if (!brush) {
      return 0;
    }
    gdi::fillRect(gdi::Dc{wParam}, detail::clientRect(*w), brush);
    return 1;
  }
  case WM_ACTIVATE:
    // An activated window takes the focus unless one of its own windows has it.
    if (loWord(wParam) != WA_INACTIVE && !detail::isSameOrDescendant(getFocus(), hwnd)) {
      setFocus(hwnd);
    }
    return 0;
  default: return 0;
  }
}

} // namespace wm
