/*
 * Posting the quit message makes getMessage return zero, which ends the message loop.
 */
#include "app/shutdown.h"

#include "app/about_page_close.h"
#include "app/run_state.h"

std::int32_t shutdownApp(wm::Hwnd, std::uint32_t, wm::WParam, wm::LParam) {
  if (screenState == kScreenStateAboutOpen) {
    closeAboutPage();
  }
  wm::postQuitMessage(0);
  return 0;
}
