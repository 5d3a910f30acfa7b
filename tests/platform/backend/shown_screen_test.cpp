#include "platform/backend/shared/shown_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace backend {
namespace {

using gdi::device::RowSpan;

// A view whose holder keeps the screen while `holderDraws`, as the X
// server's pixmap does, and which records what it drew on its own side.
struct FakeView {
  ShownScreen shown;
  bool holderDraws = true;
  std::vector<std::uint32_t> held; // the holder's copy of the screen
  Size size;
  struct Drawing {
    bool everything;
    RowSpan rows;
  };
  std::vector<Drawing> ourDrawings;

  bool drawnByHolder(bool, RowSpan rows, const std::uint32_t* pixels) {
    if (!holderDraws) return false;
    held.resize(static_cast<std::size_t>(size.width * size.height));
    for (std::int32_t y = rows.top; y < rows.bottom; ++y)
      for (std::int32_t x = 0; x < size.width; ++x) held[y * size.width + x] = pixels[y * size.width + x];
    return true;
  }
  const std::uint32_t* heldPixels() const { return held.empty() ? nullptr : held.data(); }
  void drawOnOurSide(bool everything, RowSpan rows) { ourDrawings.push_back({everything, rows}); }
};

std::vector<std::uint32_t> screenOf(std::uint32_t value, Size size) {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(size.width * size.height), value);
}

TEST(ShownScreen, WhileTheHolderDrawsTheScreenShownIsItsAndOursCatchesUpWholeWhenItStops) {
  FakeView view;
  view.size = {2, 4};
  std::vector<std::uint32_t> screen = screenOf(1, view.size);
  view.shown.keep(screen.data(), view.size);
  view.drawnByHolder(true, {0, 4}, screen.data());

  // Rows 1..2 change while the holder draws: ours is left behind.
  for (std::int32_t x = 0; x < 2; ++x) screen[1 * 2 + x] = screen[2 * 2 + x] = 7;
  view.shown.showRows(view, screen.data(), {1, 3});
  EXPECT_TRUE(view.ourDrawings.empty());
  EXPECT_EQ(view.shown.pixels(view.heldPixels()), view.held.data());

  // The holder stops; row 3 changes: ours takes the holder's rows 1..2 and
  // row 3, and is drawn whole.
  view.holderDraws = false;
  for (std::int32_t x = 0; x < 2; ++x) screen[3 * 2 + x] = 9;
  view.shown.showRows(view, screen.data(), {3, 4});
  ASSERT_EQ(view.ourDrawings.size(), 1u);
  EXPECT_TRUE(view.ourDrawings[0].everything);
  EXPECT_EQ(view.ourDrawings[0].rows, (RowSpan{0, 4}));
  const std::uint32_t* shown = view.shown.pixels(view.heldPixels());
  EXPECT_EQ(shown, view.shown.copy());
  EXPECT_EQ(std::vector<std::uint32_t>(shown, shown + 8), (std::vector<std::uint32_t>{1, 1, 7, 7, 7, 7, 9, 9}));

  // From then on only the rows that change, clipped to the screen.
  view.shown.showRows(view, screen.data(), {-5, 1});
  view.shown.showRows(view, screen.data(), {4, 9});
  ASSERT_EQ(view.ourDrawings.size(), 2u);
  EXPECT_FALSE(view.ourDrawings[1].everything);
  EXPECT_EQ(view.ourDrawings[1].rows, (RowSpan{0, 1}));
}

TEST(ShownScreen, ADrawingAgainAfterTheHolderStoppedIsOfTheWholeScreenFromTheHoldersCopy) {
  FakeView view;
  view.size = {1, 2};
  std::vector<std::uint32_t> screen = screenOf(3, view.size);
  view.shown.leave(view.size);
  view.drawnByHolder(true, {0, 2}, screen.data());
  view.holderDraws = false;
  view.shown.draw(view, false, {1, 2});
  ASSERT_EQ(view.ourDrawings.size(), 1u);
  EXPECT_TRUE(view.ourDrawings[0].everything);
  EXPECT_EQ(view.ourDrawings[0].rows, (RowSpan{0, 2}));
  EXPECT_EQ(view.shown.copy()[0], 3u);
  EXPECT_EQ(view.shown.copy()[1], 3u);
}

} // namespace
} // namespace backend
