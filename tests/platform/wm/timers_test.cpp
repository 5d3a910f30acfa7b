/*
 * Checks that timers reach the message queue at exact device times, which the fixture's virtual
 * clock makes possible without real waiting. Time moves when a test calls host.advance or when the
 * loop waits for the next due timer. Tests set timers on a window whose first paint is already
 * done, then compare the id and time that nextTick pulls from the queue.
 */
#include "tests/platform/wm/wm_fixture.h"

namespace wm_test {
namespace {

using wm::Hwnd;

void noCallback(Hwnd, std::uint32_t, std::uint32_t, std::uint32_t) {}

class TimersTest : public WmTest {
protected:
  void SetUp() override {
    WmTest::SetUp();
    registerClass(u"Main");
    main = topLevel(u"Main");
    validateAll({main});
  }

  // The next timer message (paints on the way are done): its id and device time.
  std::pair<std::uint32_t, std::uint32_t> nextTick() {
    wm::Msg msg = next();
    while (msg.message == wm::WM_PAINT) {
      wm::dispatchMessage(&msg);
      msg = next();
    }
    EXPECT_EQ(msg.message, wm::WM_TIMER);
    EXPECT_EQ(msg.hwnd, main);
    // A WM_TIMER message carries the timer's id in wParam.
    return {msg.wParam, msg.time};
  }

  Hwnd main;
};

TEST_F(TimersTest, ATimerTicksEveryInterval) {
  ASSERT_EQ(wm::setTimer(main, 1, 50, nullptr), 1u);
  EXPECT_EQ(nextTick(), std::make_pair(1u, 50u));
  EXPECT_EQ(nextTick(), std::make_pair(1u, 100u));
  EXPECT_EQ(nextTick(), std::make_pair(1u, 150u));
}

TEST_F(TimersTest, ALateLoopGetsOneTickAndTheTimerRestartsFromThen) {
  wm::setTimer(main, 1, 50, nullptr);
  host.advance(170); // three intervals and more without looking at the queue
  EXPECT_EQ(nextTick(), std::make_pair(1u, 170u));
  // The intervals ending at 50, 100 and 150 merge into the tick at 170, and the next is due at 170
  // + 50 = 220, not 200.
  EXPECT_EQ(nextTick(), std::make_pair(1u, 220u)) << "no ticks piled up while the loop was late";
}

TEST_F(TimersTest, TheEarliestDueTimerComesFirst) {
  wm::setTimer(main, 1, 50, nullptr);
  wm::setTimer(main, 2, 30, nullptr);
  EXPECT_EQ(nextTick(), std::make_pair(2u, 30u));
  EXPECT_EQ(nextTick(), std::make_pair(1u, 50u));
  EXPECT_EQ(nextTick(), std::make_pair(2u, 60u));
}

TEST_F(TimersTest, SettingAnIdAgainRestartsItAndKillingStopsIt) {
  wm::setTimer(main, 1, 50, nullptr);
  host.advance(40);
  wm::setTimer(main, 1, 50, nullptr); // now due at 90, not 50
  wm::setTimer(main, 3, 200, nullptr);
  EXPECT_EQ(nextTick(), std::make_pair(1u, 90u));
  EXPECT_TRUE(wm::killTimer(main, 1));
  EXPECT_FALSE(wm::killTimer(main, 1));
  // Set at 40, timer 3 is due at 240; a surviving timer 1 would have ticked first, at 140.
  EXPECT_EQ(nextTick(), std::make_pair(3u, 240u));
}

TEST_F(TimersTest, ADestroyedWindowsTimersGoWithIt) {
  registerClass(u"Kid");
  const Hwnd kid = child(u"Kid", main, {0, 0, 10, 10});
  validateAll({kid});
  wm::setTimer(kid, 1, 10, nullptr);
  wm::setTimer(main, 2, 100, nullptr);
  wm::destroyWindow(kid);
  // The child's timer would have been due at 10, well before this one.
  EXPECT_EQ(nextTick(), std::make_pair(2u, 100u));
}

TEST_F(TimersTest, CallbacksAreNotSupported) { EXPECT_EQ(wm::setTimer(main, 1, 50, noCallback), 0u); }

} // namespace
} // namespace wm_test
