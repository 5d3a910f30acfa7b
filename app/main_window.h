#pragma once
// The main window's own handlers, shared by both modes: the menu bar of about
// mode, and the end of the run when the window loses activation.

#include "common/system_facts.h"
#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr std::int32_t kActivationStart = 0;
inline constexpr std::int32_t kActivationBack = 1; // activated again after a loss
inline constexpr std::int32_t kActivationLost = 2;

// The shell's menu bar of about mode; none in saver mode.
extern wm::Hwnd menuBar;
// 0 at start, 2 once activation was lost, 1 once it came back after that.
extern std::int32_t activationState;
// 1 from a loss of activation until the next activation.
extern std::int32_t wasDeactivated;

// WM_CREATE: in about mode, has the shell make the menu bar from resource 102.
std::int32_t mainOnCreate(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// WM_ACTIVATE: a loss of activation ends the run (once per loss); activation
// after a loss repaints the main window once.
std::int32_t mainOnActivate(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
