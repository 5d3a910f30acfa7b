#pragma once
// The saver's canvas: the 240x320 child window on which the show is played, one
// frame per tick of its 50 ms timer.

#include "common/system_facts.h"
#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr const char16_t* kCanvasClassName = u"cWin1a";
inline constexpr std::uint32_t kCanvasIdentifier = 11000;
inline constexpr std::uint32_t kFrameTimer = 1;

// The canvas; none until made.
extern wm::Hwnd canvasWnd;

// Makes the canvas in `parent`'s top-left corner, or only shows it and brings it
// forward when it exists. Returns 0.
std::int32_t openCanvas(wm::Hwnd parent);

// WM_CREATE: starts the frame timer.
std::int32_t canvasOnCreate(wm::Hwnd canvas, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// WM_TIMER: paints one frame at once, unless the tick is not the frame timer's
// or a frame is being painted (the tick is then dropped, not deferred).
std::int32_t canvasOnTimer(wm::Hwnd canvas, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
// A tap, a key, or the canvas's destruction: stops the timer and ends the run.
std::int32_t canvasOnStop(wm::Hwnd canvas, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
