#pragma once
// The window objects that live for the whole run of the process.

#include "app/window.h"

inline constexpr std::int32_t kMainWindowTag = 100;
inline constexpr std::int32_t kCanvasWindowTag = 110;
inline constexpr std::int32_t kAboutWindowTag = 120;

extern cWindow canvasWindow;
extern cWindow aboutWindow;
extern cWindow mainWindow;
