/*
 * Declares the tables and the functions that read them. The modes pass the procedures to
 * registerClass, and the system then calls them for each message of a window of that class.
 */
#pragma once
// The three window classes' message and command tables, their window
// procedures and their WM_COMMAND handlers.

#include "app/dispatch.h"

#include <array>

// The length is part of the type, so adding or removing an entry means changing the count here and
// in the definition together.
extern const std::array<MessageEntry, 6> mainMessageTable;
extern const std::array<CommandEntry, 1> mainCommandTable;
extern const std::array<MessageEntry, 12> canvasMessageTable;
extern const std::array<CommandEntry, 1> canvasCommandTable;
extern const std::array<MessageEntry, 8> aboutMessageTable;
extern const std::array<CommandEntry, 6> aboutCommandTable;

// Class "VorlexQuenderel", "cWin1a" and "cWin1b".
wm::LResult mainWndProc(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
wm::LResult canvasWndProc(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
wm::LResult aboutWndProc(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);

// These have the MessageHandler signature, so they can stand in the message tables.
std::int32_t mainOnCommand(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
std::int32_t canvasOnCommand(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
std::int32_t aboutOnCommand(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam);
