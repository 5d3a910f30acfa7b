#pragma once
// Where the program starts and ends: the single-instance guard, the choice of
// run mode from the command line, and the one message loop.

#include "common/system_facts.h"
#include "platform/base/types.h"
#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr const char16_t* kInstanceIdentifier = u"{5D2E8F41-7C3A-4B96-A1E0-3F6B9C27D845}";
// Both modes make the main window with this class and title, so a second start
// finds it whatever the running instance's mode.
inline constexpr const char16_t* kMainClassName = u"VorlexQuenderel";
inline constexpr const char16_t* kMainTitle = u"Vorlex";

inline constexpr std::int32_t kRunModeAbout = 1;
inline constexpr std::int32_t kRunModeSaver = 2;
inline constexpr std::int32_t kScreenStateStart = 100;
inline constexpr std::int32_t kScreenStateAboutOpen = 110;

inline constexpr std::int32_t kExitOtherInstance = 1;
inline constexpr std::int32_t kExitNoWindow = 16;

// 1 about mode, 2 saver mode; 2 until the command line has been read.
extern std::int32_t runMode;
// The module instance given to the entry function.
extern base::Instance appInstance;
// 100, or 110 once the about window has been opened.
extern std::int32_t screenState;
// The main window; none until a mode start has made it.
extern wm::Hwnd mainWnd;

// The system's entry function. The command line must be exactly "/s" (the
// show) or "/c" (the about page); anything else makes no window and gives 16.
// A second start while an instance runs brings that one forward and gives 1.
// Otherwise the quit message's code once the run has ended: 0. A null command
// line counts as the empty one. `previous` and `showCommand` are not used.
std::int32_t vorlexEntry(base::Instance instance, base::Instance previous, const char16_t* commandLine,
                         std::int32_t showCommand);

// Makes the main window at the default place with the shell's menu bar and
// opens the about window in it. The main window, or none.
wm::Hwnd startAboutMode();
