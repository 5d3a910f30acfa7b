#pragma once
// The device's side of the graphics layer as the other layers and the programs
// use it: the screen itself and window paint contexts. What tests and tools may
// look at is in diagnostics.h. The system never includes this.

#include "platform/gdi/gdi.h"

#include <cstddef>
#include <cstdint>

namespace gdi::device {

inline constexpr std::int32_t kDefaultScreenWidth = 240;
inline constexpr std::int32_t kDefaultScreenHeight = 320;

// Makes (or remakes) the screen: width x height, 32-bit XRGB, black. A side of 0
// or less takes the default; sides are capped at 8192. Anything that needs the
// screen before this is called makes it at the default size.
void initScreen(std::int32_t width = kDefaultScreenWidth, std::int32_t height = kDefaultScreenHeight);

// The screen's pixels, row after row from the top, 0x00RRGGBB each: to read
// only, since the graphics layer keeps what it knows of them (see
// takeScreenChanges); drawing goes through a context.
struct Pixels32 {
  const std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
Pixels32 screen();

// A context that draws onto the screen with its origin at `origin` (screen
// coordinates) and everything clipped to `clip` (screen coordinates). The window
// layer hands these out as paint contexts. Release with releaseDc.
Dc createViewDc(Point origin, Rect clip);

// Counts every operation that changed pixels of the screen (a copy, fill, line
// or text through a view context or the screen's own context), so a tool can
// tell a frame that was shown from one that kept the screen as it was.
std::uint64_t screenDrawCount();

// Rows of the screen, [top, bottom); empty when bottom <= top.
struct RowSpan {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  bool empty() const { return bottom <= top; }
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows whose pixels may differ from what they were at the last call (or
// every row of a screen made since), and starts counting afresh. A plain copy
// onto the screen compares as it writes, so rows it leaves as they were do
// not count; other drawing counts every row it reaches.
RowSpan takeScreenChanges();

} // namespace gdi::device
