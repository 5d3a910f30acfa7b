/*
 * Checks what the message loop returns, in which order, and when it presents the screen. The tests
 * arrange work for one window, such as posts, injected input, an invalid area or timers, then step
 * the loop with next() and run the window procedure with dispatchMessage(). The fixture records
 * the messages that reach the procedure, and reaction() lets a test answer one in place of the
 * default handling. Presenting happens when the loop has to block, so those tests set a timer that
 * makes it block and still return.
 */
#include "tests/platform/wm/wm_fixture.h"

#include <functional>

namespace wm_test {
namespace {

using wm::Hwnd;

class MessageLoopTest : public WmTest {
protected:
  void SetUp() override {
    WmTest::SetUp();
    registerClass(u"Main", gdi::getStockObject(gdi::kWhiteBrush));
    main = topLevel(u"Main");
    // Creation leaves main invalid; without this a WM_PAINT would come ahead of the timers below.
    validateAll({main});
    received().clear();
  }
  Hwnd main;
};

TEST_F(MessageLoopTest, MessagesComePostedThenInputThenPaintThenTimers) {
  // The work is set up in the opposite order to the one expected, so plain first-come order would
  // fail.
  wm::setTimer(main, 1, 50, nullptr);
  host.advance(60); // the timer is due
  wm::invalidateRect(main, nullptr, false);
  host.inject({.type = backend::Event::Type::key, .keyCode = 0x1B});
  wm::postMessage(main, WM_USER, 1, 2);
  wm::postMessage(main, WM_USER + 1, 0, 0);

  std::vector<std::uint32_t> order;
  for (int i = 0; i < 5; ++i) {
    const wm::Msg msg = next();
    order.push_back(msg.message);
    // The paint has to be dispatched: the window stays invalid until its procedure has validated
    // it, and the loop would return WM_PAINT again before the timer.
    wm::dispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_USER, WM_USER + 1, wm::WM_KEYDOWN, wm::WM_PAINT, wm::WM_TIMER}));
}

TEST_F(MessageLoopTest, QuitComesAfterPostedMessagesAndBeforeInputWithItsCode) {
  host.inject({.type = backend::Event::Type::key, .keyCode = 0x1B});
  // The quit is requested before WM_USER is posted and is still returned after it, so it does not
  // take a place among the posted messages.
  wm::postQuitMessage(7);
  wm::postMessage(main, WM_USER, 0, 0);

  EXPECT_EQ(next().message, WM_USER);
  wm::Msg msg;
  EXPECT_FALSE(wm::getMessage(&msg, {}, 0, 0));
  EXPECT_EQ(msg.message, wm::WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(next().message, wm::WM_KEYDOWN) << "the quit is taken once";
}

TEST_F(MessageLoopTest, SendIsSynchronousAndPostWaitsForTheLoop) {
  reaction() = [](const Received& r) -> std::optional<wm::LResult> {
    return r.message == WM_USER ? std::optional<wm::LResult>(42) : std::nullopt;
  };
  EXPECT_EQ(wm::sendMessage(main, WM_USER, 3, 4), 42);
  EXPECT_EQ(messagesOf(main), (std::vector<std::uint32_t>{WM_USER}));

  ASSERT_TRUE(wm::postMessage(main, WM_USER + 1, 5, 6));
  // Posting only queues: the count stays 1 until dispatchMessage() runs the procedure.
  EXPECT_EQ(messagesOf(main).size(), 1u);
  const wm::Msg msg = next();
  EXPECT_EQ(msg.hwnd, main);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(msg.lParam, 6);
  wm::dispatchMessage(&msg);
  EXPECT_EQ(messagesOf(main).back(), WM_USER + 1);
}

TEST_F(MessageLoopTest, TranslateMakesTheCharacterOfAKey) {
  struct Case {
    std::uint32_t keyCode;
    std::uint32_t hostCharacter;
    bool alt;
    std::uint32_t charMessage; // 0: none
    std::uint32_t character;
  };
  // With no character from the host the key code gives one, lower case for letters: 'A' becomes
  // 'a'. A character from the host wins, so 'A' with 'A' stays 'A'. Alt turns the result into
  // WM_SYSCHAR.
  const Case cases[] = {
      {'A', 0, false, wm::WM_CHAR, 'a'},
      {'A', 'A', false, wm::WM_CHAR, 'A'},
      {0x1B, 0, false, wm::WM_CHAR, 0x1B},
      {'X', 0, true, wm::WM_SYSCHAR, 'x'},
      {0x70, 0, false, 0, 0}, // F1 makes no character
  };
  for (const Case& c : cases) {
    host.inject(
        {.type = backend::Event::Type::key, .keyCode = c.keyCode, .character = c.hostCharacter, .alt = c.alt});
    const wm::Msg key = next();
    EXPECT_EQ(key.message, c.alt ? wm::WM_SYSKEYDOWN : wm::WM_KEYDOWN);
    EXPECT_EQ(wm::translateMessage(&key), c.charMessage != 0);
    if (c.charMessage == 0) {
      continue;
    }
    const wm::Msg ch = next();
    EXPECT_EQ(ch.message, c.charMessage) << c.keyCode;
    EXPECT_EQ(ch.wParam, c.character) << c.keyCode;
    EXPECT_EQ(ch.hwnd, main);
  }
}

TEST_F(MessageLoopTest, TheScreenIsPresentedBeforeBlockingWhenItChanged) {
  wm::setTimer(main, 1, 50, nullptr);
  wm::invalidateRect(main, nullptr, true);
  reaction() = [&](const Received& r) -> std::optional<wm::LResult> {
    if (r.message == wm::WM_TIMER && r.wParam == 2) {
      wm::invalidateRect(main, nullptr, true); // paints the same white again
      wm::updateWindow(main);
    }
    return std::nullopt;
  };
  // Not white, so the white in the presented frame must come from the erase.
  fillScreen(0x123456);

  wm::Msg msg = next();
  EXPECT_EQ(msg.message, wm::WM_PAINT);
  wm::dispatchMessage(&msg);
  EXPECT_EQ(host.presentCount(), 0u) << "nothing is shown while messages are waiting";
  msg = next(); // blocks until the timer: shows the painted screen first
  EXPECT_EQ(msg.message, wm::WM_TIMER);
  EXPECT_EQ(host.presentCount(), 1u);
  EXPECT_EQ(host.lastFrame().at(0), 0xFFFFFFu);

  wm::dispatchMessage(&msg); // timer 1 draws nothing
  next();
  EXPECT_EQ(host.presentCount(), 1u) << "an unchanged screen is not shown again";

  // Timer 1 has just fired and is not due for another 50, so this one comes first, after 30.
  wm::setTimer(main, 2, 30, nullptr);
  msg = next();
  ASSERT_EQ(msg.wParam, 2u);
  wm::dispatchMessage(&msg);
  next();
  // Drawing the same white again still leads to a present, unlike timer 1, which drew nothing.
  EXPECT_EQ(host.presentCount(), 2u);
}

// A backend is told which rows to send: all of them the first time, then
// only those a copy really changed, and none when it wrote what was there.
TEST_F(MessageLoopTest, EachPresentCarriesTheRowsThatChanged) {
  using Span = gdi::device::RowSpan;
  const gdi::Dc screen = gdi::getScreenDc();
  const gdi::Bitmap band = gdi::createCompatibleBitmap(screen, 240, 3);
  const gdi::Dc memory = gdi::createCompatibleDc(screen);
  const gdi::Object before = gdi::selectObject(memory, band);
  gdi::fillRect(memory, gdi::Rect{0, 0, 240, 3}, gdi::getStockObject(gdi::kWhiteBrush).as<gdi::Brush>());
  // Draws, then makes the loop block on a short timer so that it presents, and returns the rows
  // the host was given. The timer is killed so that the next call starts without one.
  const auto presentAfter = [&](const std::function<void()>& draw) {
    draw();
    wm::setTimer(main, 7, 10, nullptr);
    const wm::Msg msg = next(); // blocks: shows what changed first
    EXPECT_EQ(msg.message, wm::WM_TIMER);
    wm::killTimer(main, 7);
    return host.lastChanged();
  };
  const auto copyBandTo = [&](std::int32_t y) {
    return [&, y] { gdi::bitBlt(screen, 0, y, 240, 3, memory, 0, 0, gdi::kSrcCopy); };
  };

  EXPECT_EQ(presentAfter(copyBandTo(100)), (Span{0, 320})) << "a backend new to the screen gets all of it";
  // Spans are half open: three rows copied to y 10 give 10 to 13.
  EXPECT_EQ(presentAfter(copyBandTo(10)), (Span{10, 13}));
  const std::uint64_t shown = host.presentCount();
  EXPECT_EQ(presentAfter(copyBandTo(10)), (Span{})) << "the same rows again";
  EXPECT_EQ(host.presentCount(), shown + 1);

  // A bitmap must be out of its context before it is deleted, so the old one goes back first.
  gdi::selectObject(memory, before);
  gdi::deleteObject(band);
  gdi::deleteDc(memory);
  gdi::releaseDc(screen);
}

TEST_F(MessageLoopTest, ThePaintHookFollowsEveryDeliveredPaint) {
  std::vector<Hwnd> hooked;
  wm::device::setPaintHook([&](Hwnd h) {
    EXPECT_EQ(messagesOf(h).back(), wm::WM_PAINT) << "called after the procedure";
    hooked.push_back(h);
  });
  wm::invalidateRect(main, nullptr, false);
  wm::updateWindow(main);
  wm::invalidateRect(main, nullptr, false);
  // The first paint came straight from updateWindow(); this one goes through the loop, and the
  // hook must see both.
  const wm::Msg msg = next();
  wm::dispatchMessage(&msg);
  EXPECT_EQ(hooked, (std::vector<Hwnd>{main, main}));
}

TEST_F(MessageLoopTest, TheMessageBoxGoesThroughTheDevicesHandler) {
  std::u16string shown;
  wm::device::setMessageBoxHandler([&](const char16_t* text, const char16_t* caption, std::uint32_t flags) {
    shown = std::u16string(caption) + u"|" + text;
    EXPECT_EQ(flags, wm::MB_OK | wm::MB_SETFOREGROUND | wm::MB_TOPMOST);
    return 7;
  });
  // 0x50000 is MB_SETFOREGROUND (0x10000) with MB_TOPMOST (0x40000); MB_OK adds 0. The handler's 7
  // comes back as the result.
  EXPECT_EQ(wm::messageBox({}, u"text", u"Error Message", 0x50000), 7);
  EXPECT_EQ(shown, u"Error Message|text");

  // With no handler the box becomes a line on standard error and is answered with IDOK.
  wm::device::setMessageBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wm::messageBox({}, u"text", u"Caption", 0), wm::IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: text\n");
}

} // namespace
} // namespace wm_test
