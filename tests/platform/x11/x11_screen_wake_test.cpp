/*
 * Checks when pointer movement counts as a tap and what each X happening asks for. A ScreenWake
 * first gets a resting spot from restAt or restOnRoot; movedTo then measures each new spot against
 * it and stops listening after its one tap. answerTo turns a happening into a request or an event,
 * and leaves motion to the same wake.
 */
#include "platform/backend/x11/x11_cover_answer.h"
#include "platform/backend/x11/x11_screen_wake.h"

#include <gtest/gtest.h>

namespace backend::x11 {
namespace {

TEST(ScreenWake, AFarMoveOrAnotherScreenTapsOnceWhereThePointerIs) {
  ScreenWake wake(true);
  wake.restAt(PointerSpot{0, {100, 100}});
  // Three pixels from the resting spot are too few. The next call changes only the screen, and its
  // tap carries the second argument, (5, 6), not the spot on the root.
  EXPECT_FALSE(wake.movedTo({0, {103, 100}}, {1, 1}));
  // The same place on another screen's root is a move.
  const auto tap = wake.movedTo({1, {103, 100}}, {5, 6});
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->type, Event::Type::tap);
  EXPECT_EQ(tap->x, 5);
  EXPECT_EQ(tap->y, 6);
  EXPECT_FALSE(wake.listening());
  EXPECT_FALSE(wake.movedTo({0, {900, 900}}, {1, 1}));
}

TEST(ScreenWake, WithoutAScreenOnlyTheDistanceCountsAndADisabledWakeNeverTaps) {
  ScreenWake wake(true);
  wake.restOnRoot({10, 10});
  EXPECT_FALSE(wake.movedTo({1, {12, 10}}, {0, 0}));
  EXPECT_TRUE(wake.movedTo({1, {40, 10}}, {0, 0}));
  ScreenWake off(false);
  EXPECT_FALSE(off.listening());
  EXPECT_FALSE(off.movedTo({1, {4000, 10}}, {0, 0}));
}

TEST(CoverAnswer, EachHappeningAsksItsOwnAndTapsOnlyWithInput) {
  using Kind = X11Outputs::Happening::Kind;
  ScreenWake wake(true);
  wake.restAt(PointerSpot{0, {0, 0}});
  X11Outputs::Happening happening;
  happening.kind = Kind::rearranged;
  EXPECT_TRUE(answerTo(happening, true, wake).rearrange);
  happening.kind = Kind::exposed;
  EXPECT_TRUE(answerTo(happening, true, wake).showCoversWhole);
  happening.kind = Kind::tap;
  happening.device = {3, 4};
  happening.button = 2;
  const CoverAnswer tap = answerTo(happening, true, wake);
  ASSERT_TRUE(tap.event);
  EXPECT_EQ(tap.event->button, 2);
  EXPECT_FALSE(answerTo(happening, false, wake).event);
  // The wake still has its tap to give, since no answer above used it. With input off, 50 pixels
  // from the rest still make an event.
  happening.kind = Kind::motion;
  happening.pointer = {0, {50, 0}};
  EXPECT_TRUE(answerTo(happening, false, wake).event); // the wake decides
  happening.kind = Kind::nothing;
  const CoverAnswer nothing = answerTo(happening, true, wake);
  EXPECT_FALSE(nothing.rearrange || nothing.showCoversWhole || nothing.event);
}

} // namespace
} // namespace backend::x11
