#pragma once
// One window class of the system and the one window made from it.

#include "platform/wm/wm.h"

#include <cstdint>

inline constexpr int kClassNameCapacity = 100; // wide characters, terminating zero included

struct cWindow {
  // Empty: no class record filled, no name, no window.
  constexpr explicit cWindow(std::int32_t windowTag) : tag(windowTag) {}

  // Fills the class record (white background, no instance) and registers it.
  // 0 when the class was registered, 1 when it was not: the name is already
  // registered (the earlier class stays), or is null, or does not fit
  // classNameBuffer (100 characters or more; then nothing is touched).
  std::int32_t registerClass(const char16_t* className, wm::WndProc procedure);

  // Makes the window of the registered class and shows it at its own size and
  // place. The class's creation handler runs inside. None when no window came.
  wm::Hwnd create(const char16_t* title, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  wm::Hwnd parent, std::uint32_t identifier, std::uint32_t style);

  wm::WndClass windowClass{};
  char16_t classNameBuffer[kClassNameCapacity]{};
  wm::Hwnd windowHandle{};
  std::int32_t tag = 0;
  std::int32_t created = 0;
};
