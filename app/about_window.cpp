/*
 * Opens the about window once and answers its taps, field commands and destruction. Opening marks
 * the screen state, which shutdownApp later reads to decide whether the page needs closing. Taps
 * lower the input panel and field commands raise it.
 */
#include "app/about_window.h"

#include "app/run_state.h"
#include "app/message_tables.h"
#include "app/shutdown.h"
#include "app/static_objects.h"
#include "common/system_facts.h"
#include "platform/shell/shell.h"

namespace {
constexpr const char16_t* kAboutTitle = u"PpcScr";
constexpr std::int32_t kAboutWidth = kSurfaceWidth;
constexpr std::int32_t kAboutHeight = 268;
} // namespace

std::int32_t openAboutWindow(wm::Hwnd mainWindowHandle) {
  // Set before the window is made, so the closing step also runs at shutdown when creation failed.
  screenState = kScreenStateAboutOpen;
  if (aboutWnd) {
    wm::showWindow(aboutWnd, wm::SW_SHOW);
    wm::setForegroundWindow(aboutWnd);
    return 0;
  }
  aboutWindow.registerClass(kAboutClassName, aboutWndProc);
  // aboutWnd is still none while WM_CREATE is handled, as the handle is stored only after create
  // returns.
  aboutWnd = aboutWindow.create(kAboutTitle, 0, 0, kAboutWidth, kAboutHeight, mainWindowHandle, kAboutIdentifier,
                                wm::WS_CHILD | wm::WS_VISIBLE);
  return 0;
}

std::int32_t aboutOnTap(wm::Hwnd window, std::uint32_t, wm::WParam, wm::LParam) {
  shell::setInputPanelPreference(window, shell::kInputPanelDown);
  wm::setFocus(aboutWnd);
  return 0;
}

std::int32_t aboutOnFieldCommand(wm::Hwnd window, std::uint32_t, wm::LParam, std::uint32_t) {
  shell::setInputPanelPreference(window, shell::kInputPanelUp);
  return 0;
}

std::int32_t aboutOnDestroy(wm::Hwnd, std::uint32_t, wm::WParam, wm::LParam) {
  closeAboutPage();
  shutdownApp(wm::Hwnd{}, 0, 0, 0);
  return 0;
}
