#pragma once
// The menu-bar resource: 16-bit little-endian values. A header (menu id, button
// count), then for each button: image (0xFFFE for none), command, state, style,
// text string id, a zero, sub-menu index.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace shell {

inline constexpr std::uint16_t kImageNone = 0xFFFE;
inline constexpr std::uint8_t kButtonEnabled = 0x04;

struct MenuBarButton {
  std::uint16_t image = kImageNone;
  std::uint16_t command = 0;
  std::uint16_t state = 0;
  std::uint16_t style = 0;
  std::uint16_t textId = 0;
  std::uint16_t subMenu = 0;
};

struct MenuBarTemplate {
  std::uint16_t menuId = 0;
  std::vector<MenuBarButton> buttons;
};

// Nothing for a resource that is too short for the buttons it announces, or
// that announces more buttons than a menu bar holds.
std::optional<MenuBarTemplate> parseMenuBarTemplate(std::span<const std::uint8_t> bytes);

inline constexpr std::size_t kMaxMenuBarButtons = 8;

} // namespace shell
