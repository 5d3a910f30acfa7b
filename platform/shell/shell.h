#pragma once
// The device's shell: the menu bar, the input panel, the shell's window set-up.

#include "platform/base/types.h"
#include "platform/wm/wm.h"

#include <cstdint>

namespace shell {

// The record handed to createMenuBar: nine 32-bit fields, 36 bytes.
struct MenuBarInfo {
  std::uint32_t size = sizeof(MenuBarInfo);
  wm::Hwnd parent;
  std::uint32_t flags = 0;
  std::uint32_t toolBarId = 0; // the menu-bar resource
  base::Instance instance = 0; // module holding it
  std::uint32_t bitmapId = 0;
  std::uint32_t bitmapCount = 0;
  wm::Hwnd menuBar; // filled in by the shell
  std::uint32_t background = 0;
};
static_assert(sizeof(MenuBarInfo) == 36);

// Makes the menu bar along the bottom of the screen from the menu-bar resource;
// its buttons send WM_COMMAND with their command to the parent.
bool createMenuBar(MenuBarInfo* info);

// The input-panel preference of a window: 0 raises the panel, 1 lowers it.
inline constexpr std::int32_t kInputPanelUp = 0;
inline constexpr std::int32_t kInputPanelDown = 1;
bool setInputPanelPreference(wm::Hwnd window, std::int32_t preference);

// The two set-up calls of a full-page window: one with the window and a flag,
// one with nothing. They keep the top bar and the page in order.
bool initDialog(wm::Hwnd window, std::uint32_t flags);
bool fullScreenDone();

} // namespace shell
