/*
 * Opens the canvas and drives its frames. Creation starts a timer, each accepted tick forces a
 * paint, and a stop message kills the timer before the run is ended through shutdownApp.
 */
#include "app/canvas.h"

#include "app/run_state.h"
#include "app/message_tables.h"
#include "app/reset.h"
#include "app/shutdown.h"
#include "app/static_objects.h"
#include "show/state/show_state.h"

wm::Hwnd canvasWnd{};

void resetCanvasGlobals() { canvasWnd = wm::Hwnd{}; }

namespace {
constexpr const char16_t* kCanvasTitle = u"PpcScr";
} // namespace

std::int32_t openCanvas(wm::Hwnd parent) {
  if (canvasWnd) {
    wm::showWindow(canvasWnd, wm::SW_SHOW);
    wm::setForegroundWindow(canvasWnd);
    return 0;
  }
  canvasWindow.registerClass(kCanvasClassName, canvasWndProc);
  canvasWnd = canvasWindow.create(kCanvasTitle, 0, 0, kSurfaceWidth, kSurfaceHeight, parent, kCanvasIdentifier,
                                  wm::WS_CHILD | wm::WS_VISIBLE);
  // This uses the global rather than the parent argument, so mainWnd must be set before the call.
  wm::showWindow(mainWnd, wm::SW_SHOWNORMAL);
  wm::updateWindow(mainWnd);
  return 0;
}

std::int32_t canvasOnCreate(wm::Hwnd canvas, std::uint32_t, wm::WParam, wm::LParam) {
  wm::setTimer(canvas, kFrameTimer, kFrameIntervalMs, nullptr);
  return 0;
}

std::int32_t canvasOnTimer(wm::Hwnd canvas, std::uint32_t, wm::WParam wParam, wm::LParam) {
  if (wParam != kFrameTimer) {
    return 0;
  }
  // A tick that arrives during a frame would otherwise start a second paint inside the first.
  if (inPaint == 1) {
    return 0;
  }
  // No erase is asked for, so the last frame stays until the new one covers it.
  wm::invalidateRect(canvas, nullptr, false);
  wm::updateWindow(canvas); // the frame is painted inside this call
  return 0;
}

std::int32_t canvasOnStop(wm::Hwnd canvas, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  wm::killTimer(canvas, kFrameTimer);
  shutdownApp(canvas, message, wParam, lParam);
  return 0;
}
