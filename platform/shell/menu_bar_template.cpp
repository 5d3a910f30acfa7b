/*
 * Turns the bytes of a menu-bar resource into a MenuBarTemplate, rejecting a bad length before any
 * button is read.
 */
#include "platform/shell/menu_bar_template.h"

namespace shell {
namespace {

constexpr std::size_t kHeaderWords = 2;
constexpr std::size_t kButtonWords = 7;

std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t index) {
  return static_cast<std::uint16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

} // namespace

std::optional<MenuBarTemplate> parseMenuBarTemplate(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderWords * 2) return std::nullopt;
  MenuBarTemplate out;
  out.menuId = wordAt(bytes, 0);
  const std::size_t count = wordAt(bytes, 1);
  // Guards every wordAt below, which checks no bounds itself: two buttons need (2 + 2 * 7) * 2 =
  // 32 bytes. Extra bytes are ignored.
  if (count > kMaxMenuBarButtons || bytes.size() < (kHeaderWords + count * kButtonWords) * 2) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t w = kHeaderWords + i * kButtonWords;
    MenuBarButton b;
    b.image = wordAt(bytes, w);
    b.command = wordAt(bytes, w + 1);
    b.state = wordAt(bytes, w + 2);
    b.style = wordAt(bytes, w + 3);
    b.textId = wordAt(bytes, w + 4);
    // Word w + 5 is skipped; nothing keeps it.
    b.subMenu = wordAt(bytes, w + 6);
    out.buttons.push_back(b);
  }
  return out;
}

} // namespace shell
