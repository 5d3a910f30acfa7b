#pragma once
// The about page's menu bar: the shell's menu-bar description (raw data 102)
// and the menu it refers to (menu 102).

#include "common/system_facts.h"

#include <cstdint>
#include <vector>

namespace respack {

inline constexpr std::int32_t kMenuBarId = static_cast<std::int32_t>(kMenuBarResource);
inline constexpr std::uint16_t kMenuCommand = 40065;
inline constexpr std::uint16_t kSecondButtonCommand = 40069;
inline constexpr std::uint16_t kFirstButtonTextId = 40071;

// 16-bit values: menu id, button count, then per button image, command,
// state, style, text string id, 0, submenu index.
std::vector<std::uint8_t> menuBarResource();

// A menu of one item: command 40065, empty text, the last item.
std::vector<std::uint8_t> menuResource();

} // namespace respack
