// The entry function in this process: the command line, the run modes, and a
// main window that cannot be made.

#include "app/entry.h"
#include "app/main_window.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "tests/app/device_fixture.h"

#include <string>

namespace {

using apptest::DeviceTest;

using EntryFunction = DeviceTest;

TEST_F(EntryFunction, anyLineButTheTwoSwitchesMakesNoWindowAndGives16) {
  const std::u16string lines[] = {
      u"",    u"/S",  u"/C",     u"/s ", u" /s", u"-s",   u"-c",  u"/s x",
      u"/sc", u"//s", u"/p 123", u"/",   u"s",   u"/c\t", u"/cs", std::u16string(100000, u's')};
  for (const std::u16string& line : lines) {
    SCOPED_TRACE(base::utf16ToUtf8(line.substr(0, 12)));
    EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, line.c_str(), 1), kExitNoWindow);
    EXPECT_EQ(wm::device::liveWindows(), 0u);
    EXPECT_EQ(runMode, kRunModeSaver);
    EXPECT_EQ(screenState, kScreenStateStart);
  }
  // A switch followed by more after a zero is still the switch: the line ends there.
  const char16_t withTail[] = u"/x\0/s";
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, withTail, 1), kExitNoWindow);
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, nullptr, 1), kExitNoWindow);
  // The instance is recorded before the line is read.
  EXPECT_EQ(appInstance, base::kModuleInstance);
}

TEST_F(EntryFunction, aboutModeRunsWithRunModeOneUntilTheMainWindowCloses) {
  std::int32_t modeDuringRun = 0;
  wm::device::setPaintHook([&](wm::Hwnd) {
    if (modeDuringRun == 0) {
      modeDuringRun = runMode;
      backend().inject(apptest::closeRequest());
    }
  });
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/c", 1), 0);
  EXPECT_EQ(modeDuringRun, kRunModeAbout);
  EXPECT_EQ(appInstance, base::kModuleInstance);
}

TEST_F(EntryFunction, noMainWindowInAboutModeGives16WithoutAWindow) {
  wm::WndClass refusing;
  refusing.proc = [](wm::Hwnd, std::uint32_t message, wm::WParam, wm::LParam) -> wm::LResult {
    return message == wm::WM_CREATE ? -1 : 0;
  };
  refusing.className = kMainClassName;
  ASSERT_NE(wm::registerClass(refusing), 0);
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/c", 1), kExitNoWindow);
  EXPECT_EQ(wm::device::liveWindows(), 0u);
  EXPECT_FALSE(menuBar);
}

} // namespace
