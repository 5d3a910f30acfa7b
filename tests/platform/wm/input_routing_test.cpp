/*
 * Injects host events such as taps, keys and activation changes, and checks which window and
 * message the window layer turns them into. route() puts an event into the host and takes the next
 * message from the loop, so a test whose event should make no message first sets a timer, whose
 * WM_TIMER then comes back instead. The tests share one small window tree built in SetUp, with no
 * paint left pending that could be returned ahead of that timer.
 */
#include "tests/platform/wm/wm_fixture.h"
#include "platform/wm/diagnostics.h"

namespace wm_test {
namespace {

using backend::Event;
using wm::Hwnd;

constexpr wm::LParam kAltBit = 0x20000000;

class InputRoutingTest : public WmTest {
protected:
  // main covers the screen; a at (20, 30) holds b at (10, 10); a hidden window
  // lies over everything.
  void SetUp() override {
    WmTest::SetUp();
    registerClass(u"Main");
    main = topLevel(u"Main", {0, 0, 240, 300});
    a = child(u"Main", main, {20, 30, 120, 130});
    b = child(u"Main", a, {10, 10, 60, 60});
    // It lacks WS_VISIBLE, so taps and keys have to pass it by although it fills main.
    hidden = child(u"Main", main, {0, 0, 240, 300}, 0, wm::WS_CHILD);
    validateAll({main, a, b});
    received().clear();
  }

  // Injects the event and returns the message it became.
  wm::Msg route(const Event& e) {
    host.inject(e);
    return next();
  }

public:
  // Public because a test body belongs to a derived class, and C++ does not let it form
  // &InputRoutingTest::b for a protected member.
  Hwnd main, a, b, hidden;
};

TEST_F(InputRoutingTest, ATapGoesToTheDeepestVisibleWindowInItsClientCoordinates) {
  struct Case {
    std::int32_t x, y;
    int button;
    Hwnd InputRoutingTest::*target;
    std::uint32_t message;
    std::uint16_t cx, cy;
  };
  // b starts at screen (30, 40), a's (20, 30) plus (10, 10), and is 50 pixels each way. A tap at
  // (79, 89) is therefore its last pixel, client (49, 49), while (80, 90) falls to a, as (60, 60)
  // from a's corner. Right and bottom edges lie outside a window.
  const Case cases[] = {
      {35, 45, 1, &InputRoutingTest::b, wm::WM_LBUTTONDOWN, 5, 5},
      {79, 89, 2, &InputRoutingTest::b, wm::WM_RBUTTONDOWN, 49, 49},
      {80, 90, 1, &InputRoutingTest::a, wm::WM_LBUTTONDOWN, 60, 60},
      {5, 5, 1, &InputRoutingTest::main, wm::WM_LBUTTONDOWN, 5, 5},
  };
  for (const Case& c : cases) {
    const wm::Msg msg = route({.type = Event::Type::tap, .x = c.x, .y = c.y, .button = c.button});
    EXPECT_EQ(msg.hwnd, this->*c.target) << c.x << "," << c.y;
    EXPECT_EQ(msg.message, c.message);
    EXPECT_EQ(msg.lParam, static_cast<wm::LParam>(wm::makeLong(c.cx, c.cy)));
    EXPECT_EQ(msg.pt, (gdi::Point{c.x, c.y}));
  }

  // Off every window: nothing. The timer shows the loop went on without a message.
  wm::setTimer(main, 1, 50, nullptr);
  // main ends at y 300, so a tap at y 310 is on the screen but below it.
  EXPECT_EQ(route({.type = Event::Type::tap, .x = 100, .y = 310}).message, wm::WM_TIMER);
}

TEST_F(InputRoutingTest, ATapOnANoActivateTopmostWindowLeavesTheActivationAlone) {
  // The bar takes rows 294 to 319 and so overlaps main's last six. The tap at y 296 is inside both
  // and must reach the bar, as client y 2.
  const Hwnd bar = wm::createWindow(wm::WS_EX_TOPMOST | wm::WS_EX_NOACTIVATE, u"Main", u"", 0, 0, 294, 240, 26, {},
                                    0, 0, nullptr);
  wm::showWindow(bar, wm::SW_SHOWNOACTIVATE);
  wm::setForegroundWindow(main); // brings main forward, but not over a topmost window
  validateAll({bar});
  const wm::Msg msg = route({.type = Event::Type::tap, .x = 10, .y = 296});
  EXPECT_EQ(msg.hwnd, bar);
  EXPECT_EQ(msg.lParam, static_cast<wm::LParam>(wm::makeLong(10, 2)));
  EXPECT_EQ(wm::getForegroundWindow(), main);
}

TEST_F(InputRoutingTest, AKeyGoesToTheFocusWindowWithAltAsASystemKey) {
  wm::setFocus(a);
  wm::Msg msg = route({.type = Event::Type::key, .keyCode = 0x0D});
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_EQ(msg.message, wm::WM_KEYDOWN);
  EXPECT_EQ(msg.wParam, 0x0Du);
  EXPECT_EQ(msg.lParam & kAltBit, 0);

  msg = route({.type = Event::Type::key, .keyCode = 'F', .alt = true});
  EXPECT_EQ(msg.hwnd, a);
  EXPECT_EQ(msg.message, wm::WM_SYSKEYDOWN);
  EXPECT_EQ(msg.lParam & kAltBit, kAltBit);
}

TEST_F(InputRoutingTest, WithoutAFocusWindowAKeyGoesToTheWindowInFrontOfTheActiveOne) {
  wm::setFocus({});
  EXPECT_EQ(route({.type = Event::Type::key, .keyCode = 0x1B}).hwnd, b) << "main, then a, then b";
  // Hiding a takes b out of reach with it, and the remaining child is hidden, so the search ends
  // at main itself.
  wm::showWindow(a, wm::SW_HIDE);
  EXPECT_EQ(route({.type = Event::Type::key, .keyCode = 0x1B}).hwnd, main);
}

TEST_F(InputRoutingTest, HostActivationChangesBecomeActivateMessagesToTheForegroundWindow) {
  // Gives route() something to return for the second loss below, which makes no message.
  wm::setTimer(main, 1, 1000, nullptr);
  wm::Msg msg = route({.type = Event::Type::activation, .active = false});
  EXPECT_EQ(msg.hwnd, main);
  EXPECT_EQ(msg.message, wm::WM_ACTIVATE);
  EXPECT_EQ(wm::loWord(msg.wParam), wm::WA_INACTIVE);

  EXPECT_EQ(route({.type = Event::Type::activation, .active = false}).message, wm::WM_TIMER)
      << "a second loss in a row is no change";

  msg = route({.type = Event::Type::activation, .active = true});
  EXPECT_EQ(msg.message, wm::WM_ACTIVATE);
  EXPECT_EQ(wm::loWord(msg.wParam), wm::WA_ACTIVE);
}

TEST_F(InputRoutingTest, ActivatingAnotherTopLevelWindowDeactivatesTheFirst) {
  const Hwnd other = topLevel(u"Main", {0, 0, 10, 10}, 0);
  received().clear();
  wm::setForegroundWindow(other);
  const auto activations = receivedOf(wm::WM_ACTIVATE);
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].hwnd, main);
  EXPECT_EQ(wm::loWord(activations[0].wParam), wm::WA_INACTIVE);
  EXPECT_EQ(activations[0].lParam, static_cast<wm::LParam>(other.value));
  EXPECT_EQ(activations[1].hwnd, other);
  EXPECT_EQ(wm::loWord(activations[1].wParam), wm::WA_ACTIVE);
  EXPECT_EQ(wm::getForegroundWindow(), other);
  EXPECT_EQ(wm::getFocus(), other) << "the default procedure gave it the focus";
}

TEST_F(InputRoutingTest, CloseGoesToTheForegroundWindowWhoseDefaultProcedureDestroysIt) {
  const wm::Msg msg = route({.type = Event::Type::close});
  EXPECT_EQ(msg.hwnd, main);
  EXPECT_EQ(msg.message, wm::WM_CLOSE);
  wm::dispatchMessage(&msg);
  // Destroying main takes its descendants along: main, a, b and hidden make four.
  EXPECT_EQ(receivedOf(wm::WM_DESTROY).size(), 4u);
  EXPECT_EQ(wm::device::liveWindows(), 0u);
}

TEST_F(InputRoutingTest, BringForwardShowsTheWindowAndRaisesTheHost) {
  wm::showWindow(main, wm::SW_HIDE);
  ASSERT_EQ(wm::getForegroundWindow(), Hwnd{});
  // The class was registered as Main, so the lookup ignores case.
  host.inject({.type = Event::Type::bringForward, .className = u"main"});
  const wm::Msg msg = next(); // the window, shown again, needs painting
  EXPECT_EQ(msg.message, wm::WM_PAINT);
  EXPECT_TRUE(wm::isWindowVisible(main));
  EXPECT_EQ(wm::getForegroundWindow(), main);
  EXPECT_EQ(host.raiseCount(), 1u);
}

} // namespace
} // namespace wm_test
