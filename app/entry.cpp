#include "app/entry.h"

#include "app/about_mode.h"
#include "app/run_state.h"
#include "app/saver_mode.h"
#include "platform/comdll/comdll.h"

#include <string_view>

namespace {

// The box shown when the instance check says another instance runs but its main
// window is gone. The quotes belong to the text.
constexpr const char16_t* kLostWindowText =
    u"\"Error - could not find window. VorlexQuenderel was probably not shut down correctly. "
    u"If it fails to work, please perform a soft-reset of your device.\"";
constexpr const char16_t* kLostWindowCaption = u"Error Message";

// The whole line against the switch: same characters, same length.
bool isSwitch(const char16_t* commandLine, const char16_t* switchText) {
  const std::u16string_view line(commandLine, base::length(commandLine));
  return line == std::u16string_view(switchText);
}

// True when another instance was running and has been brought forward.
bool broughtOtherInstanceForward() {
  if (comDLL1009(kInstanceIdentifier, 0) != 1) {
    return false;
  }
  const wm::Hwnd running = wm::findWindow(kMainClassName, nullptr);
  if (running) {
    wm::setForegroundWindow(running);
    wm::showWindow(running, wm::SW_SHOW);
    return true;
  }
  wm::messageBox(wm::Hwnd{}, kLostWindowText, kLostWindowCaption,
                 wm::MB_OK | wm::MB_SETFOREGROUND | wm::MB_TOPMOST);
  return false;
}

std::int32_t runMessageLoop() {
  wm::Msg msg;
  while (wm::getMessage(&msg, wm::Hwnd{}, 0, 0)) {
    wm::translateMessage(&msg);
    wm::dispatchMessage(&msg);
  }
  return static_cast<std::int32_t>(msg.wParam);
}

} // namespace

std::int32_t vorlexEntry(base::Instance instance, base::Instance, const char16_t* commandLine, std::int32_t) {
  screenState = kScreenStateStart;
  if (broughtOtherInstanceForward()) {
    return kExitOtherInstance;
  }

  appInstance = instance;

  wm::Hwnd started{};
  if (isSwitch(commandLine, kAboutSwitch)) {
    runMode = kRunModeAbout;
    started = startAboutMode();
  } else if (isSwitch(commandLine, kSaverSwitch)) {
    runMode = kRunModeSaver;
    started = startSaverMode();
  }
  if (!started) {
    return kExitNoWindow;
  }

  return runMessageLoop();
}
