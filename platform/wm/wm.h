#pragma once
// The device's windows: classes, windows with parents and children, window
// procedures, one message queue, message timers, painting, activation and focus.
// Handles are checked like the graphics layer's: 0 is none, a destroyed window's
// handle is refused.

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

namespace wm {

struct Hwnd {
  std::uint32_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Hwnd, Hwnd) = default;
};

using WParam = std::uint32_t;
using LParam = std::int32_t;
using LResult = std::int32_t;
using WndProc = LResult (*)(Hwnd, std::uint32_t message, WParam, LParam);

constexpr std::uint16_t loWord(std::uint32_t v) { return static_cast<std::uint16_t>(v); }
constexpr std::uint16_t hiWord(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
constexpr std::uint32_t makeLong(std::uint16_t lo, std::uint16_t hi) { return lo | std::uint32_t{hi} << 16; }

// ---- Messages --------------------------------------------------------------

inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_HIBERNATE = 0x03FF;

// WM_ACTIVATE's low word.
inline constexpr std::uint16_t WA_INACTIVE = 0;
inline constexpr std::uint16_t WA_ACTIVE = 1;

struct Msg {
  Hwnd hwnd;
  std::uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  std::uint32_t time = 0; // device milliseconds
  gdi::Point pt;          // the screen point of an input message
  // The character a key press makes, as the host reported it (0 when it made
  // none or the message did not come from the host); translateMessage uses it.
  std::uint32_t character = 0;
};

// ---- Classes and windows ---------------------------------------------------

struct WndClass {
  std::uint32_t style = 0;
  WndProc proc = nullptr;
  std::int32_t clsExtra = 0;
  std::int32_t wndExtra = 0;
  base::Instance instance = 0;
  std::uint32_t icon = 0;
  std::uint32_t cursor = 0;
  gdi::Object background; // a brush, or none for no erasing
  const char16_t* menuName = nullptr;
  const char16_t* className = nullptr;
};

// Returns the class atom, 0 when refused (no name, no procedure, or the name is
// already registered; the first registration then stays).
std::uint16_t registerClass(const WndClass& wc);

inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
// Extended styles of top-level windows: a topmost window stays in front of
// every other one; a no-activate window is not activated by a tap on it, nor
// chosen as the active window when the active one goes.
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;
inline constexpr std::int32_t CW_USEDEFAULT = static_cast<std::int32_t>(0x80000000u);

// Makes a window of a registered class. WM_CREATE is sent before it returns; a
// handler result of -1 destroys the window and gives none. CW_USEDEFAULT for the
// position or size places a top-level window on the whole screen below the top
// bar (as the device's shell does).
Hwnd createWindow(std::uint32_t exStyle, const char16_t* className, const char16_t* title, std::uint32_t style,
                  std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Hwnd parent,
                  std::uint32_t id, base::Instance instance, void* param);
// Sends WM_DESTROY to the window, then its children, and frees them.
bool destroyWindow(Hwnd hwnd);
bool isWindow(Hwnd hwnd);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;
// Returns whether the window was visible before. Showing a top-level window
// activates it, except with SW_SHOWNOACTIVATE and SW_SHOWNA. There is no
// clipping between windows: a window in front of a painted one is painted
// again after it, as painting goes from the back to the front.
bool showWindow(Hwnd hwnd, int command);
bool isWindowVisible(Hwnd hwnd);

bool setForegroundWindow(Hwnd hwnd);
Hwnd getForegroundWindow();
Hwnd setFocus(Hwnd hwnd); // returns the window that had the focus
Hwnd getFocus();
Hwnd getParent(Hwnd hwnd);
std::uint32_t getWindowId(Hwnd hwnd);

// A top-level window by class name (title ignored when null). Asks the running
// instance of another process too when none of this process matches; such a
// window's handle answers showWindow and setForegroundWindow only.
Hwnd findWindow(const char16_t* className, const char16_t* title);

bool getClientRect(Hwnd hwnd, gdi::Rect* rect); // (0, 0, width, height)
bool getWindowRect(Hwnd hwnd, gdi::Rect* rect); // on the screen

// ---- Messages --------------------------------------------------------------

// The default procedure: WM_CLOSE destroys the window; WM_PAINT validates it
// (erasing first when asked); WM_ACTIVATE gives the focus to the window;
// WM_ERASEBKGND fills with the class brush and returns 1; anything else gives 0.
LResult defWindowProc(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam);
LResult sendMessage(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam);
bool postMessage(Hwnd hwnd, std::uint32_t message, WParam wParam, LParam lParam);
void postQuitMessage(int exitCode);

// Waits for the next message: sent, posted, input, paint, timers, in that
// order (sent messages reach their procedure at once, there being one thread;
// the quit request comes after the posted messages, before input). False for
// WM_QUIT, whose code is then in msg->wParam. The filter arguments must be
// none / 0. Before it blocks it shows the screen through the backend when the
// screen changed. Without a backend attached it sleeps until the next timer,
// and gives false (code 0) when nothing could ever come.
bool getMessage(Msg* msg, Hwnd filter, std::uint32_t first, std::uint32_t last);
// Posts WM_CHAR (WM_SYSCHAR) for key presses that make a character: the
// host's character, else the plain character of the key (letters in lower
// case, digits, space, Enter, Escape, Backspace, Tab).
bool translateMessage(const Msg* msg);
LResult dispatchMessage(const Msg* msg);

// ---- Timers ----------------------------------------------------------------

using TimerProc = void (*)(Hwnd, std::uint32_t, std::uint32_t, std::uint32_t);
// WM_TIMER with wParam = id every interval; a due timer yields one WM_TIMER at
// a time however late it is. Setting an existing id restarts it. Returns the id,
// 0 when refused. Only a null callback is supported.
std::uint32_t setTimer(Hwnd hwnd, std::uint32_t id, std::uint32_t intervalMs, TimerProc callback);
bool killTimer(Hwnd hwnd, std::uint32_t id);

// ---- Painting --------------------------------------------------------------

bool invalidateRect(Hwnd hwnd, const gdi::Rect* rect, bool erase);
bool validateRect(Hwnd hwnd, const gdi::Rect* rect);
// Paints the window at once (WM_PAINT sent) when it has an invalid area.
bool updateWindow(Hwnd hwnd);

struct PaintStruct {
  gdi::Dc hdc;
  bool erase = false; // true when the background still needs erasing
  gdi::Rect paint;
};
// Gives a context clipped to the window's visible area and its invalid area
// (the whole window when nothing was invalid), erases first when asked
// (WM_ERASEBKGND; ps->erase stays true when the procedure did not erase), and
// validates the window. endPaint releases the context.
gdi::Dc beginPaint(Hwnd hwnd, PaintStruct* ps);
bool endPaint(Hwnd hwnd, const PaintStruct* ps);

// ---- Screen and message box -----------------------------------------------

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
int getSystemMetrics(int index);

inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_SETFOREGROUND = 0x10000;
inline constexpr std::uint32_t MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1;
// Shows the device's message box and waits until it is answered.
int messageBox(Hwnd owner, const char16_t* text, const char16_t* caption, std::uint32_t flags);

} // namespace wm
