/*
 * Binds the main, canvas and about windows to their handlers. A window procedure searches its
 * message table; a WM_COMMAND entry there leads to a handler that searches the same window's
 * command table. A message without an entry goes to the default window procedure, so adding a
 * returnZero entry changes behaviour: it stops the default handling.
 */
#include "app/message_tables.h"

#include "app/about_window.h"
#include "app/canvas.h"
#include "app/main_window.h"
#include "app/shutdown.h"
#include "show/frame_cycle.h"

using namespace wm;

// The extern declarations in the header give these tables external linkage; constexpr alone would
// keep them local to this file. The count must equal the number of entries: a spare slot would be
// message 0 (WM_NULL) with a null handler, and that message would then call it.
constexpr std::array<MessageEntry, 6> mainMessageTable{{
    {WM_COMMAND, mainOnCommand},
    {WM_HIBERNATE, returnZero}, // the low-memory request: nothing to free
    {WM_DESTROY, shutdownApp},
    {WM_SETFOCUS, returnZero},
    {WM_ACTIVATE, mainOnActivate},
    {WM_CREATE, mainOnCreate},
}};

// The menu bar's own commands have no entries: its buttons do nothing.
constexpr std::array<CommandEntry, 1> mainCommandTable{{
    {102, returnZero},
}};

// Taps, keys and destruction share one handler, so whichever comes first stops the timer and ends
// the run.
constexpr std::array<MessageEntry, 12> canvasMessageTable{{
    {WM_CREATE, canvasOnCreate},
    {WM_PAINT, paintFrame},
    {WM_ERASEBKGND, returnOne}, // never erased: only frames draw on the canvas
    {WM_COMMAND, canvasOnCommand},
    {WM_ACTIVATE, returnZero},
    {WM_SIZE, returnZero},
    {WM_DESTROY, canvasOnStop},
    {WM_LBUTTONDOWN, canvasOnStop},
    {WM_RBUTTONDOWN, canvasOnStop},
    {WM_KEYDOWN, canvasOnStop},
    {WM_SYSKEYDOWN, canvasOnStop},
    {WM_TIMER, canvasOnTimer},
}};

constexpr std::array<CommandEntry, 1> canvasCommandTable{{
    {10101, returnZero},
}};

// A tap here keeps the page open, unlike one on the canvas; destroying the window ends the run.
constexpr std::array<MessageEntry, 8> aboutMessageTable{{
    {WM_CREATE, returnZero},
    {WM_PAINT, paintAboutPage},
    {WM_ERASEBKGND, returnOne}, // the page paints its own white
    {WM_COMMAND, aboutOnCommand},
    {WM_ACTIVATE, returnZero},
    {WM_SIZE, returnZero},
    {WM_LBUTTONDOWN, aboutOnTap},
    {WM_DESTROY, aboutOnDestroy},
}};

// The shared handler ignores which of the six commands came.
constexpr std::array<CommandEntry, 6> aboutCommandTable{{
    {1090, aboutOnFieldCommand},
    {1091, aboutOnFieldCommand},
    {1092, aboutOnFieldCommand},
    {1093, aboutOnFieldCommand},
    {1094, aboutOnFieldCommand},
    {1095, aboutOnFieldCommand},
}};

LResult mainWndProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  return dispatchByTable(mainMessageTable, window, message, wParam, lParam);
}
LResult canvasWndProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  return dispatchByTable(canvasMessageTable, window, message, wParam, lParam);
}
LResult aboutWndProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  return dispatchByTable(aboutMessageTable, window, message, wParam, lParam);
}

// The value returned here becomes the window procedure's result for WM_COMMAND.
std::int32_t mainOnCommand(Hwnd window, std::uint32_t, WParam wParam, LParam lParam) {
  return dispatchCommandByTable(mainCommandTable, window, wParam, lParam);
}
std::int32_t canvasOnCommand(Hwnd window, std::uint32_t, WParam wParam, LParam lParam) {
  return dispatchCommandByTable(canvasCommandTable, window, wParam, lParam);
}
std::int32_t aboutOnCommand(Hwnd window, std::uint32_t, WParam wParam, LParam lParam) {
  return dispatchCommandByTable(aboutCommandTable, window, wParam, lParam);
}
