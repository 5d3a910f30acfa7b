/*
 * Builds two small binary resources in memory, each a run of 16-bit little-endian values pushed
 * through a ByteWriter whose buffer goes to the caller. They meet in kMenuCommand, which is both
 * the first button's command and the menu item's.
 */
#include "tools/respack/shell_resources.h"

#include "tools/respack/resource.h"

namespace respack {
namespace {

constexpr std::uint16_t kNoImage = 0xFFFE; // -2 in 16 bits
constexpr std::uint16_t kButtonEnabled = 0x04;
constexpr std::uint16_t kButtonAutoSize = 0x10;
constexpr std::uint16_t kLastMenuItem = 0x80;

struct Button {
  std::uint16_t image;
  std::uint16_t command;
  std::uint16_t textId;
  std::uint16_t submenu;
};

} // namespace

std::vector<std::uint8_t> menuBarResource() {
  const Button buttons[] = {
      {kNoImage, kMenuCommand, kFirstButtonTextId, 0},
      {0, kSecondButtonCommand, 0, 1},
  };
  ByteWriter out;
  out.u16(kMenuBarId);
  out.u16(static_cast<std::uint16_t>(std::size(buttons)));
  // Seven 16-bit values a button, so two buttons after the 4-byte head make 32 bytes.
  for (const Button& b : buttons) {
    out.u16(b.image);
    out.u16(b.command);
    out.u16(kButtonEnabled);
    out.u16(kButtonAutoSize);
    out.u16(b.textId);
    out.u16(0);
    out.u16(b.submenu);
  }
  return out.take();
}

std::vector<std::uint8_t> menuResource() {
  ByteWriter out;
  out.u16(0); // version
  out.u16(0); // header size
  out.u16(kLastMenuItem);
  out.u16(kMenuCommand);
  out.text(u"");
  return out.take();
}

} // namespace respack
