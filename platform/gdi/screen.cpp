// The screen: its pixels and the count of drawing that reached it.
#include "platform/gdi/wiring.h"
#include "platform/gdi/state.h"

#include <algorithm>

namespace gdi::device {

namespace {
constexpr std::int32_t kMaxScreenSide = 8192;

// Zero or negative requests take the fallback; larger ones are capped, so 10000 becomes 8192.
std::int32_t screenSide(std::int32_t asked, std::int32_t fallback) {
  return asked <= 0 ? fallback : std::min(asked, kMaxScreenSide);
}
} // namespace

// Calling this again replaces the pixel storage, so pointers taken from it earlier must not be
// used afterwards. The zeroed pixels and the flags of 1 in blackRows have to be set together,
// since each flag vouches for its row.
void initScreen(std::int32_t width, std::int32_t height) {
  detail::Screen& screen = detail::state().screen;
  screen.width = screenSide(width, kDefaultScreenWidth);
  screen.height = screenSide(height, kDefaultScreenHeight);
  screen.pixels.assign(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height), 0);
  screen.blackRows.assign(static_cast<std::size_t>(screen.height), 1);
  screen.changedTop = 0;
  screen.changedBottom = screen.height;
}

Pixels32 screen() {
  // Comes first because it creates the screen if there is none; only then is data() worth taking.
  const detail::Surface s = detail::screenSurface();
  return Pixels32{detail::state().screen.pixels.data(), s.width, s.height};
}

std::uint64_t screenDrawCount() { return detail::state().screenDraws; }

RowSpan takeScreenChanges() {
  const detail::Surface s = detail::screenSurface();
  detail::Screen& screen = detail::state().screen;
  // Read before the reset below, so a second call with no drawing between returns an empty span.
  const RowSpan changed{std::max(0, screen.changedTop), std::min(s.height, screen.changedBottom)};
  screen.changedTop = 0;
  screen.changedBottom = 0;
  return changed.empty() ? RowSpan{} : changed;
}

} // namespace gdi::device
