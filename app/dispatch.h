#pragma once
// Table-driven message dispatch: every window class of the system answers
// messages from a constant (message, handler) table and commands from a
// constant (command, handler) table. The first matching entry wins.

#include "platform/wm/wm.h"

#include <cstdint>
#include <span>

using MessageHandler = std::int32_t (*)(wm::Hwnd window, std::uint32_t message, wm::WParam wParam,
                                        wm::LParam lParam);
// lParam is the control that sent the command.
using CommandHandler = std::int32_t (*)(wm::Hwnd window, std::uint32_t command, wm::LParam lParam,
                                        std::uint32_t notification);

struct MessageEntry {
  std::uint32_t message;
  MessageHandler handler;
};

struct CommandEntry {
  std::uint32_t command;
  CommandHandler handler;
};

// Handlers that do nothing.
std::int32_t returnZero(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
std::int32_t returnOne(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
std::int32_t returnZero(wm::Hwnd window, std::uint32_t command, wm::LParam lParam, std::uint32_t notification);

// A window procedure's body: the handler of the first entry for `message`, or
// the default window procedure when no entry lists it.
wm::LResult dispatchByTable(std::span<const MessageEntry> table, wm::Hwnd window, std::uint32_t message,
                            wm::WParam wParam, wm::LParam lParam);

// A WM_COMMAND handler's body. Command 1 ends the run on every window; any
// other command goes to the first entry for it, and an unlisted one gives 0.
// A command never reaches the default window procedure.
std::int32_t dispatchCommandByTable(std::span<const CommandEntry> table, wm::Hwnd window, wm::WParam wParam,
                                    wm::LParam lParam);
