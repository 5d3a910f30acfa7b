/*
 * Registers a window class and makes a window of it. registerClass keeps a copy of the class name
 * that create uses, so it must be called first.
 */
#include "app/window.h"

#include "platform/gdi/gdi.h"

#include <algorithm>

std::int32_t cWindow::registerClass(const char16_t* className, wm::WndProc procedure) {
  const std::size_t nameLength = base::length(className);
  // A name as long as the capacity is refused, because the terminator needs a place too.
  if (className == nullptr || nameLength >= kClassNameCapacity) {
    return 1;
  }

  windowClass = wm::WndClass{};
  windowClass.style = 0;
  windowClass.proc = procedure;
  windowClass.clsExtra = 0;
  windowClass.wndExtra = 0;
  windowClass.instance = 0;
  windowClass.icon = 0;
  windowClass.cursor = 0;
  windowClass.background = gdi::getStockObject(gdi::kWhiteBrush);
  windowClass.menuName = nullptr;
  windowClass.className = className;

  std::copy_n(className, nameLength + 1, classNameBuffer);

  // The system call gives 0 on failure; this turns it round, so 0 means success and 1 failure.
  return wm::registerClass(windowClass) == 0 ? 1 : 0;
}

wm::Hwnd cWindow::create(const char16_t* title, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, wm::Hwnd parent, std::uint32_t identifier, std::uint32_t style) {
  windowHandle =
      wm::createWindow(0, classNameBuffer, title, style, x, y, width, height, parent, identifier, 0, nullptr);
  // Set even when no window was made; callers must test the returned handle.
  created = 1;
  wm::showWindow(windowHandle, wm::SW_SHOW);
  return windowHandle;
}
