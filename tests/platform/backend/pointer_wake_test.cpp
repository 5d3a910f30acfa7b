/*
 * Checks when pointer movement counts as waking. Each position is measured from a resting place,
 * given by restAt or taken from the first position seen, and not from the previous position.
 */
#include "platform/backend/shared/pointer_wake.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

struct Move {
  std::int32_t x;
  std::int32_t y;
  bool wakes;
};

TEST(PointerWake, OnlyAMovePastTheThresholdFromWhereThePointerRestsWakes) {
  PointerWake wake(8);
  wake.restAt(100, 100);
  // The distance is a straight line and must exceed 8: (105, 106) is about 7.8 away and does not
  // wake, (106, 106) is about 8.5 and does.
  for (const Move move : {Move{101, 100, false}, Move{108, 100, false}, Move{105, 106, false},
                          Move{100, 92, false}, Move{106, 106, true}, Move{120, 100, true}, Move{80, 100, true}}) {
    EXPECT_EQ(wake.movedTo(move.x, move.y), move.wakes) << move.x << "," << move.y;
  }
}

TEST(PointerWake, TheFirstPositionSeenIsWhereThePointerRestsWhenNoneWasGiven) {
  PointerWake wake;
  EXPECT_FALSE(wake.movedTo(500, 400));
  EXPECT_FALSE(wake.movedTo(501, 400));
  EXPECT_TRUE(wake.movedTo(520, 400));
  // Small steps that add up still wake: the resting place does not follow.
  PointerWake creeping;
  creeping.restAt(0, 0);
  bool woke = false;
  for (std::int32_t x = 1; x <= 20 && !woke; ++x) woke = creeping.movedTo(x, 0);
  EXPECT_TRUE(woke);
}

} // namespace
} // namespace backend
