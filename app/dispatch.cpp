/*
 * Looks up a window's messages and commands in constant tables and calls the matching handler. A
 * WM_COMMAND handler found by the first lookup can pass its table to the second.
 */
#include "app/dispatch.h"

#include "app/shutdown.h"

std::int32_t returnZero(wm::Hwnd, std::uint32_t, wm::WParam, wm::LParam) { return 0; }
std::int32_t returnOne(wm::Hwnd, std::uint32_t, wm::WParam, wm::LParam) { return 1; }
std::int32_t returnZero(wm::Hwnd, std::uint32_t, wm::LParam, std::uint32_t) { return 0; }

wm::LResult dispatchByTable(std::span<const MessageEntry> table, wm::Hwnd window, std::uint32_t message,
                            wm::WParam wParam, wm::LParam lParam) {
  for (const MessageEntry& entry : table) {
    if (entry.message == message) {
      return entry.handler(window, message, wParam, lParam);
    }
  }
  return wm::defWindowProc(window, message, wParam, lParam);
}

std::int32_t dispatchCommandByTable(std::span<const CommandEntry> table, wm::Hwnd window, wm::WParam wParam,
                                    wm::LParam lParam) {
  // The low word is the command and the high word the notification: 0x00010442 gives command 1090
  // and notification 1.
  const std::uint32_t command = wm::loWord(wParam);
  const std::uint32_t notification = wm::hiWord(wParam);
  // Tested before the table, so an entry for command 1 would not be reached.
  if (command == 1) {
    shutdownApp(window, wm::WM_COMMAND, wParam, lParam);
    return 0;
  }
  for (const CommandEntry& entry : table) {
    if (entry.command == command) {
      return entry.handler(window, command, lParam, notification);
    }
  }
  return 0;
}
