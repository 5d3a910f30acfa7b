/*
 * Drives the headless backend through wait, which takes a deadline on the backend's own clock and
 * returns an event or nothing. In virtual time the clock moves only as a wait needs, to the next
 * scripted event or to the deadline, so those tests can check exact times; the real-time ones
 * check bounds. Events come from a script given in the options or from inject, which another
 * thread may call during a wait. The remaining tests cover present and how scripted pointer moves
 * become taps.
 */
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using backend::Event;
using backend::headless::HeadlessBackend;
using backend::headless::Options;
using backend::headless::ScriptedEvent;

Event key(std::uint32_t code) {
  Event e;
  e.type = Event::Type::key;
  e.keyCode = code;
  return e;
}

Options virtualTime(std::vector<ScriptedEvent> script = {}) {
  Options o;
  o.virtualTime = true;
  o.script = std::move(script);
  return o;
}

TEST(HeadlessVirtualTime, WithNothingQueuedTheClockJumpsToTheDeadline) {
  HeadlessBackend host(virtualTime());
  EXPECT_EQ(host.now(), 0u);
  // The deadline is a time and not a span, so the later wait for 50 ends at once at 100 instead of
  // moving the clock to 150.
  EXPECT_FALSE(host.wait(100));
  EXPECT_EQ(host.now(), 100u);
  EXPECT_FALSE(host.wait(50)) << "a deadline already passed";
  EXPECT_EQ(host.now(), 100u) << "time never runs backwards";
}

TEST(HeadlessVirtualTime, ScriptedEventsFireInTimeOrderWhenTheClockReachesThem) {
  // Given out of order, with two events at 100, to show that events come by time and that ties
  // stay as they were given.
  HeadlessBackend host(virtualTime({{300, key(3)}, {100, key(1)}, {100, key(2)}}));
  EXPECT_FALSE(host.wait(50));
  EXPECT_EQ(host.now(), 50u);

  auto e = host.wait(1000);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 1u);
  EXPECT_EQ(host.now(), 100u);
  e = host.wait(host.now()); // equal times keep their order
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 2u);
  e = host.wait(std::nullopt);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 3u);
  EXPECT_EQ(host.now(), 300u);
  EXPECT_FALSE(host.wait(1000));
  EXPECT_EQ(host.now(), 1000u);
}

TEST(HeadlessVirtualTime, InjectedEventsComeFirstAndKeepTheClock) {
  // The scripted event is due at 0 as well, so both are ready and the injected one must win.
  HeadlessBackend host(virtualTime({{0, key(1)}}));
  host.inject(key(9));
  auto e = host.wait(500);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 9u);
  EXPECT_EQ(host.now(), 0u);
}

TEST(HeadlessVirtualTime, AWaitForNothingBlocksUntilAnEventIsInjected) {
  HeadlessBackend host(virtualTime());
  std::thread injector([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.inject(key(5));
  });
  const auto e = host.wait(std::nullopt);
  // Joined before the assertions: a failed ASSERT returns, and destroying a thread that is still
  // joinable ends the program.
  injector.join();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 5u);
  EXPECT_EQ(host.now(), 0u);
}

TEST(HeadlessRealTime, AWaitEndsAtItsDeadline) {
  HeadlessBackend host;
  const std::uint64_t start = host.now();
  EXPECT_FALSE(host.wait(start + 30));
  EXPECT_GE(host.now(), start + 30);
}

TEST(HeadlessRealTime, AnInjectedEventEndsAWaitAtOnce) {
  HeadlessBackend host;
  std::thread injector([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    host.inject(key(7));
  });
  const std::uint64_t start = host.now();
  const auto e = host.wait(start + 60'000);
  injector.join();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 7u);
  // Half the deadline's span leaves room for a slow machine and still tells an early end from a
  // wait that ran out.
  EXPECT_LT(host.now(), start + 30'000);
}

TEST(HeadlessRealTime, ScriptedEventsWaitForTheirTime) {
  Options o;
  o.script = {{20, key(4)}};
  HeadlessBackend host(o);
  EXPECT_FALSE(host.wait(0)) << "not yet";
  const auto e = host.wait(std::nullopt);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->keyCode, 4u);
  EXPECT_GE(host.now(), 20u);
}

TEST(HeadlessBackend, PresentKeepsTheFrameAndCallsTheHook) {
  std::vector<std::uint64_t> hookTimes;
  Options o = virtualTime();
  o.onPresent = [&](const gdi::device::Pixels32& screen, std::uint64_t now) {
    EXPECT_EQ(screen.width, 2);
    hookTimes.push_back(now);
  };
  HeadlessBackend host(o);
  std::uint32_t pixels[] = {1, 2, 3, 4, 5, 6};
  host.wait(40);
  host.present({pixels, 2, 3});
  pixels[0] = 99; // the frame shown is a copy
  EXPECT_EQ(host.lastFrame(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(host.frameWidth(), 2);
  EXPECT_EQ(host.frameHeight(), 3);
  EXPECT_EQ(host.presentCount(), 1u);
  EXPECT_EQ(hookTimes, (std::vector<std::uint64_t>{40}));
  EXPECT_EQ(host.name(), "headless");
}

ScriptedEvent moveTo(std::uint64_t at, std::int32_t x, std::int32_t y) {
  // The true marks a pointer move; only the position is filled in on the event.
  ScriptedEvent scripted{at, {}, true};
  scripted.event.x = x;
  scripted.event.y = y;
  return scripted;
}

// The pointer rests at its first scripted position; a jolt of a few pixels
// from there is nothing, a move past the threshold a tap where it went, once.
TEST(HeadlessMotion, AMovePastTheThresholdIsOneTapAJoltNothing) {
  // Seen from the first position, 120,160, the moves by 1 and by 7 pixels do nothing and the one
  // by 20 gives the tap at 140,160. The jump to 10,10 gives no second tap, so the key comes next.
  Options options = virtualTime({moveTo(0, 120, 160),
                                 moveTo(100, 121, 160),
                                 moveTo(200, 120, 167),
                                 moveTo(300, 140, 160),
                                 moveTo(400, 10, 10),
                                 {500, key(5)}});
  options.wakeOnMotion = true;
  HeadlessBackend host(std::move(options));
  auto e = host.wait(std::nullopt);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, Event::Type::tap);
  EXPECT_EQ(e->x, 140);
  EXPECT_EQ(e->y, 160);
  EXPECT_EQ(host.now(), 300u);
  e = host.wait(std::nullopt);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, Event::Type::key) << "a second move tapped again";
}

TEST(HeadlessMotion, OutsideSaverModeMovesAreIgnored) {
  HeadlessBackend host(virtualTime({moveTo(0, 0, 0), moveTo(100, 200, 300), {200, key(5)}}));
  const auto e = host.wait(std::nullopt);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, Event::Type::key);
}

} // namespace
