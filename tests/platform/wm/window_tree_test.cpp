/*
 * Exercises the life of windows: class registration, creation, placement, lookup and destruction.
 * Windows are made through the fixture's helpers, and the tests then read the log of its recording
 * procedure to see which messages arrived and in what order. Some install a reaction to answer a
 * message themselves or to call back into the window layer in the middle of one. Refused calls are
 * checked by their empty or zero result and, for failed creation, by the count of live windows.
 */
#include "platform/gapi/gapi.h"
#include "tests/platform/wm/wm_fixture.h"
#include "platform/wm/diagnostics.h"

namespace wm_test {
namespace {

using wm::Hwnd;

// Unlike the fixture's procedure it records nothing, so a window that used it would leave no trace
// in the log.
wm::LResult otherProc(Hwnd, std::uint32_t, wm::WParam, wm::LParam) { return 0; }

class WindowTreeTest : public WmTest {};

TEST_F(WindowTreeTest, ASecondRegistrationOfANameIsRefusedAndTheFirstStays) {
  EXPECT_NE(registerClass(u"Main"), 0);
  wm::WndClass again;
  again.proc = otherProc;
  again.className = u"MAIN"; // names ignore case
  EXPECT_EQ(wm::registerClass(again), 0);

  const Hwnd h = topLevel(u"Main");
  ASSERT_TRUE(h);
  EXPECT_EQ(messagesOf(h).front(), wm::WM_CREATE); // the first class's procedure got it
}

TEST_F(WindowTreeTest, IncompleteClassesAndWindowsAreRefused) {
  // Each of these two classes lacks exactly one required part, so each refusal has a single cause.
  wm::WndClass noName;
  noName.proc = otherProc;
  EXPECT_EQ(wm::registerClass(noName), 0);
  wm::WndClass noProc;
  noProc.className = u"NoProc";
  EXPECT_EQ(wm::registerClass(noProc), 0);

  registerClass(u"Main");
  EXPECT_FALSE(topLevel(u"Unknown"));
  EXPECT_FALSE(child(u"Main", Hwnd{}, {0, 0, 10, 10})) << "a child needs a parent";
  // A refused creation must not leave a half-made window behind.
  EXPECT_EQ(wm::device::liveWindows(), 0u);
}

TEST_F(WindowTreeTest, CreationSendsCreateAndSizeThenShowsAndActivates) {
  registerClass(u"Main");
  const Hwnd h = topLevel(u"Main", {0, 0, 240, 320});
  EXPECT_EQ(messagesOf(h), (std::vector<std::uint32_t>{wm::WM_CREATE, wm::WM_SIZE, wm::WM_SHOWWINDOW,
                                                       wm::WM_ACTIVATE, wm::WM_SETFOCUS}));
  // WM_SIZE packs the width into the low word and the height into the high word, so 240 by 320 is
  // 0x014000F0.
  EXPECT_EQ(receivedOf(wm::WM_SIZE).front().lParam, static_cast<wm::LParam>(wm::makeLong(240, 320)));
  EXPECT_TRUE(wm::isWindowVisible(h));
  EXPECT_EQ(wm::getForegroundWindow(), h);
  EXPECT_TRUE(wm::showWindow(h, wm::SW_SHOW)) << "it was visible; nothing more happens";
  EXPECT_EQ(messagesOf(h).size(), 5u);
}

TEST_F(WindowTreeTest, CreateHandlerAnsweringMinusOneGivesNoWindow) {
  registerClass(u"Main");
  reaction() = [](const Received& r) -> std::optional<wm::LResult> {
    // Only WM_CREATE is answered; nullopt sends other messages on to the default procedure.
    return r.message == wm::WM_CREATE ? std::optional<wm::LResult>(-1) : std::nullopt;
  };
  EXPECT_FALSE(topLevel(u"Main"));
  EXPECT_EQ(wm::device::liveWindows(), 0u);
}

TEST_F(WindowTreeTest, DefaultPlacementIsTheScreenBelowTheTopBar) {
  registerClass(u"Main");
  const auto d = wm::CW_USEDEFAULT;
  const Hwnd h = wm::createWindow(0, u"Main", u"", wm::WS_VISIBLE, d, d, d, d, {}, 0, 0, nullptr);
  gdi::Rect r;
  ASSERT_TRUE(wm::getWindowRect(h, &r));
  // Right and bottom are edges, not sizes: the window ends at 240, 320 and is shorter than the
  // screen by the height of the bar.
  EXPECT_EQ(r, (gdi::Rect{0, wm::device::kTopBarHeight, 240, 320}));
}

TEST_F(WindowTreeTest, GeometryIsRelativeToTheParent) {
  registerClass(u"Main");
  const Hwnd main = topLevel(u"Main", {5, 6, 205, 306});
  const Hwnd a = child(u"Main", main, {10, 20, 110, 120}, 11000);
  const Hwnd b = child(u"Main", a, {1, 2, 31, 42});
  gdi::Rect r;
  ASSERT_TRUE(wm::getWindowRect(b, &r));
  // The offsets add up along the parents: 5 + 10 + 1 = 16 and 6 + 20 + 2 = 28, and the size of 30
  // by 40 then gives 46 and 68.
  EXPECT_EQ(r, (gdi::Rect{16, 28, 46, 68}));
  ASSERT_TRUE(wm::getClientRect(b, &r));
  // The client area starts at its own origin and has the window's full size, so no border is taken
  // off.
  EXPECT_EQ(r, (gdi::Rect{0, 0, 30, 40}));
  EXPECT_EQ(wm::getParent(b), a);
  EXPECT_EQ(wm::getParent(main), Hwnd{});
  EXPECT_EQ(wm::getWindowId(a), 11000u);
  EXPECT_EQ(wm::getSystemMetrics(wm::SM_CXSCREEN), 240);
  EXPECT_EQ(wm::getSystemMetrics(wm::SM_CYSCREEN), 320);
}

TEST_F(WindowTreeTest, DestroyGoesToTheParentThenItsChildrenAndEveryHandleGoesStale) {
  registerClass(u"Main");
  const Hwnd main = topLevel(u"Main");
  const Hwnd a = child(u"Main", main, {0, 0, 10, 10});
  const Hwnd b = child(u"Main", a, {0, 0, 5, 5});
  // A live timer on the child lets the killTimer check below show that destruction removed it.
  wm::setTimer(a, 1, 50, nullptr);
  received().clear();

  ASSERT_TRUE(wm::destroyWindow(main));
  const auto destroys = receivedOf(wm::WM_DESTROY);
  ASSERT_EQ(destroys.size(), 3u);
  // The log runs across windows in order of arrival, so these three lines pin the order from the
  // top of the tree down.
  EXPECT_EQ(destroys[0].hwnd, main);
  EXPECT_EQ(destroys[1].hwnd, a);
  EXPECT_EQ(destroys[2].hwnd, b);
  EXPECT_EQ(wm::device::liveWindows(), 0u);
  EXPECT_EQ(wm::getForegroundWindow(), Hwnd{});

  gdi::Rect r;
  // Each call gets a handle that once named a window, and must report failure instead of acting on
  // it.
  for (const Hwnd stale : {main, a, b}) {
    EXPECT_FALSE(wm::isWindow(stale));
    EXPECT_FALSE(wm::destroyWindow(stale));
    EXPECT_EQ(wm::sendMessage(stale, WM_USER, 0, 0), 0);
    EXPECT_FALSE(wm::postMessage(stale, WM_USER, 0, 0));
    EXPECT_EQ(wm::setTimer(stale, 1, 50, nullptr), 0u);
    EXPECT_FALSE(wm::killTimer(stale, 1));
    EXPECT_FALSE(wm::showWindow(stale, wm::SW_SHOW));
    EXPECT_FALSE(wm::invalidateRect(stale, nullptr, true));
    EXPECT_FALSE(wm::getClientRect(stale, &r));
    EXPECT_FALSE(wm::setForegroundWindow(stale));
    EXPECT_EQ(wm::setFocus(stale), Hwnd{});
  }
  EXPECT_FALSE(wm::isWindow(Hwnd{0x12345678}));

  // The slots are used again, under new handles.
  const Hwnd again = topLevel(u"Main");
  EXPECT_TRUE(wm::isWindow(again));
  // If a reused slot gave out the same handle, old copies of main would suddenly name the new
  // window.
  EXPECT_NE(again, main);
  EXPECT_FALSE(wm::isWindow(main));
}

TEST_F(WindowTreeTest, DestroyingWithinDestroyIsRefused) {
  registerClass(u"Main");
  const Hwnd main = topLevel(u"Main");
  // Starts as true so that false at the end proves the handler ran and its call was refused.
  bool nestedResult = true;
  reaction() = [&](const Received& r) -> std::optional<wm::LResult> {
    if (r.message == wm::WM_DESTROY) {
      nestedResult = wm::destroyWindow(r.hwnd);
    }
    return std::nullopt;
  };
  EXPECT_TRUE(wm::destroyWindow(main));
  EXPECT_FALSE(nestedResult);
  // The refused call must not send a second WM_DESTROY either.
  EXPECT_EQ(receivedOf(wm::WM_DESTROY).size(), 1u);
}

TEST_F(WindowTreeTest, FindWindowLooksAtTopLevelWindowsByClass) {
  registerClass(u"VorlexMain");
  registerClass(u"Kid");
  const Hwnd main =
      wm::createWindow(0, u"VorlexMain", u"Vorlex", wm::WS_VISIBLE, 0, 0, 240, 320, {}, 0, 0, nullptr);
  child(u"Kid", main, {0, 0, 10, 10});

  // Class names match without regard to case, and a null title matches any title.
  EXPECT_EQ(wm::findWindow(u"vorlexmain", nullptr), main);
  EXPECT_EQ(wm::findWindow(u"VorlexMain", u"Vorlex"), main);
  EXPECT_EQ(wm::findWindow(u"VorlexMain", u"Other"), Hwnd{});
  EXPECT_EQ(wm::findWindow(u"Kid", nullptr), Hwnd{}) << "children are not found";
  EXPECT_EQ(wm::findWindow(u"Nothing", nullptr), Hwnd{});
  wm::destroyWindow(main);
  EXPECT_EQ(wm::findWindow(u"VorlexMain", nullptr), Hwnd{});
}

TEST_F(WindowTreeTest, TheDisplayOpensForAWindowOnly) {
  registerClass(u"Main");
  const Hwnd main = topLevel(u"Main");
  EXPECT_EQ(GXOpenDisplay(main, GX_FULLSCREEN), 1);
  EXPECT_EQ(GXOpenDisplay(Hwnd{}, GX_FULLSCREEN), 0);
  wm::destroyWindow(main);
  // The handle is not empty but stale, and must be refused just like the empty one.
  EXPECT_EQ(GXOpenDisplay(main, GX_FULLSCREEN), 0);
}

} // namespace
} // namespace wm_test
