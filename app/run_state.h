#pragma once
// The state of the run that the entry function sets and the modes read: the
// run mode, the module instance, the screen state and the main window, with
// the main window's class and title, which both modes use.

#include "platform/base/types.h"
#include "platform/wm/wm.h"

#include <cstdint>

// Both modes make the main window with this class and title, so a second start
// finds it whatever the running instance's mode.
inline constexpr const char16_t* kMainClassName = u"VorlexQuenderel";
inline constexpr const char16_t* kMainTitle = u"Vorlex";

inline constexpr std::int32_t kRunModeAbout = 1;
inline constexpr std::int32_t kRunModeSaver = 2;
inline constexpr std::int32_t kScreenStateStart = 100;
inline constexpr std::int32_t kScreenStateAboutOpen = 110;

// 1 about mode, 2 saver mode; 2 until the command line has been read.
extern std::int32_t runMode;
// The module instance given to the entry function.
extern base::Instance appInstance;
// 100, or 110 once the about window has been opened.
extern std::int32_t screenState;
// The main window; none until a mode start has made it.
extern wm::Hwnd mainWnd;
