// Table-driven dispatch of the three window classes: the tables themselves,
// command 1 on every window, unknown commands, and the default procedure.

#include "app/about_window.h"
#include "app/canvas.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "app/message_tables.h"
#include "app/saver_mode.h"
#include "app/shutdown.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/shell/shell.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "show/frame_cycle.h"
#include "tests/app/device_fixture.h"

#include <span>
#include <vector>

namespace {

using apptest::DeviceTest;
using namespace wm;

// returnZero also initialises a CommandHandler further down, so the declared type here fixes which
// kind of handler the message table rows are compared with.
const MessageHandler zero = returnZero;
const MessageHandler one = returnOne;

// Turns a table of any length into a vector of pairs, which has an equality operator, so one
// EXPECT_EQ compares a whole table. Handlers compare by address, and order and length count as
// well.
template <std::size_t N>
std::vector<std::pair<std::uint32_t, MessageHandler>> entries(const std::array<MessageEntry, N>& t) {
  std::vector<std::pair<std::uint32_t, MessageHandler>> out;
  for (const MessageEntry& e : t) out.emplace_back(e.message, e.handler);
  return out;
}
template <std::size_t N>
std::vector<std::pair<std::uint32_t, CommandHandler>> entries(const std::array<CommandEntry, N>& t) {
  std::vector<std::pair<std::uint32_t, CommandHandler>> out;
  for (const CommandEntry& e : t) out.emplace_back(e.command, e.handler);
  return out;
}

// The expected lists are whole sequences: a missing, added or moved row fails the test, so an edit
// to a message table has to be repeated here.
TEST(MessageTables, listEveryMessageOfEachClassInOrder) {
  using M = std::vector<std::pair<std::uint32_t, MessageHandler>>;
  EXPECT_EQ(entries(mainMessageTable), (M{{WM_COMMAND, mainOnCommand},
                                          {WM_HIBERNATE, zero},
                                          {WM_DESTROY, shutdownApp},
                                          {WM_SETFOCUS, zero},
                                          {WM_ACTIVATE, mainOnActivate},
                                          {WM_CREATE, mainOnCreate}}));
  // WM_DESTROY and the four input messages share canvasOnStop. The stop test at the end of this
  // file sends the four inputs and checks what the handler does.
  EXPECT_EQ(entries(canvasMessageTable), (M{{WM_CREATE, canvasOnCreate},
                                            {WM_PAINT, paintFrame},
                                            {WM_ERASEBKGND, one},
                                            {WM_COMMAND, canvasOnCommand},
                                            {WM_ACTIVATE, zero},
                                            {WM_SIZE, zero},
                                            {WM_DESTROY, canvasOnStop},
                                            {WM_LBUTTONDOWN, canvasOnStop},
                                            {WM_RBUTTONDOWN, canvasOnStop},
                                            {WM_KEYDOWN, canvasOnStop},
                                            {WM_SYSKEYDOWN, canvasOnStop},
                                            {WM_TIMER, canvasOnTimer}}));
  // Unlike the canvas, a tap here has a handler of its own, and the table has no key or
  // second-button rows.
  EXPECT_EQ(entries(aboutMessageTable), (M{{WM_CREATE, zero},
                                           {WM_PAINT, paintAboutPage},
                                           {WM_ERASEBKGND, one},
                                           {WM_COMMAND, aboutOnCommand},
                                           {WM_ACTIVATE, zero},
                                           {WM_SIZE, zero},
                                           {WM_LBUTTONDOWN, aboutOnTap},
                                           {WM_DESTROY, aboutOnDestroy}}));
}

// Command 1 is in none of the three tables, yet commandOneEndsTheRunOnEveryWindow gets a quit from
// it on each window. It must therefore be handled apart from these lookups.
TEST(CommandTables, listEachClassCommandsNeverCommandOne) {
  using C = std::vector<std::pair<std::uint32_t, CommandHandler>>;
  const CommandHandler nothing = returnZero;
  EXPECT_EQ(entries(mainCommandTable), (C{{102, nothing}}));
  EXPECT_EQ(entries(canvasCommandTable), (C{{10101, nothing}}));
  EXPECT_EQ(entries(aboutCommandTable), (C{{1090, aboutOnFieldCommand},
                                           {1091, aboutOnFieldCommand},
                                           {1092, aboutOnFieldCommand},
                                           {1093, aboutOnFieldCommand},
                                           {1094, aboutOnFieldCommand},
                                           {1095, aboutOnFieldCommand}}));
}

// The saver's main window and canvas, and an about window in the main window,
// all with the system's procedures, before the message loop runs.
class Dispatch : public DeviceTest {
protected:
  // The base SetUp comes first because it provides the device on which the windows are made. A
  // failed ASSERT in SetUp keeps gtest from running the test body, so the tests below use the
  // three handles unchecked.
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_TRUE(startSaverMode());
    openAboutWindow(mainWnd);
    ASSERT_TRUE(canvasWnd);
    ASSERT_TRUE(aboutWnd);
    screenState = kScreenStateStart; // the probes below count quits, not the about page's close
  }
  std::vector<Hwnd> windows() const { return {mainWnd, canvasWnd, aboutWnd}; }
};

TEST_F(Dispatch, commandOneEndsTheRunOnEveryWindow) {
  for (const Hwnd window : windows()) {
    SCOPED_TRACE(window.value);
    // The notification code in the high word does not matter.
    EXPECT_EQ(sendMessage(window, WM_COMMAND, makeLong(1, 7), 0), 0);
    // The wait takes the quit off the queue, so the next window has to produce its own. The guard
    // timer sits on mainWnd, which must therefore survive each pass.
    EXPECT_TRUE(runUntilQuit(mainWnd, 200));
  }
}

TEST_F(Dispatch, anUnknownCommandGivesZeroAndDoesNothing) {
  // Counted before the first command, so that a window opened or closed by any of the six sends
  // shows up as a difference at the end.
  const std::size_t windowsBefore = wm::device::liveWindows();
  for (const Hwnd window : windows()) {
    SCOPED_TRACE(window.value);
    EXPECT_EQ(sendMessage(window, WM_COMMAND, 40065, 0), 0);
    EXPECT_EQ(sendMessage(window, WM_COMMAND, 40069, 0), 0);
    // A false result means the full 200 device milliseconds passed without a quit, so an end of
    // the run that arrives late through the queue is caught too.
    EXPECT_FALSE(runUntilQuit(mainWnd, 200));
  }
  EXPECT_EQ(wm::device::liveWindows(), windowsBefore);
  EXPECT_FALSE(shell::device::inputPanelRaised());
}

TEST_F(Dispatch, eachClassAnswersItsOwnCommands) {
  EXPECT_EQ(sendMessage(mainWnd, WM_COMMAND, 102, 0), 0);
  EXPECT_EQ(sendMessage(canvasWnd, WM_COMMAND, 10101, 0), 0);
  EXPECT_FALSE(runUntilQuit(mainWnd, 200));
  // Covers the same six ids as the rows of aboutCommandTable. The panel is lowered before each
  // send, so a raised panel comes from this field and not from the one before.
  for (std::uint16_t field = 1090; field <= 1095; ++field) {
    SCOPED_TRACE(field);
    shell::setInputPanelPreference(aboutWnd, shell::kInputPanelDown);
    // The low word carries the field id and the high word the notification code: makeLong(1090,
    // 0x300) is 0x03000442, and the lookup has to find 1090 (0x442) in it.
    EXPECT_EQ(sendMessage(aboutWnd, WM_COMMAND, makeLong(field, 0x300), 0), 0);
    EXPECT_TRUE(shell::device::inputPanelRaised());
  }
  // Another window's command means nothing to the about window.
  shell::setInputPanelPreference(aboutWnd, shell::kInputPanelDown);
  // 1096 is one past the last listed field. 1090 is a listed one but goes to the main window,
  // whose table lacks it. The panel, lowered just above, must stay down after both.
  sendMessage(aboutWnd, WM_COMMAND, 1096, 0);
  sendMessage(mainWnd, WM_COMMAND, 1090, 0);
  EXPECT_FALSE(shell::device::inputPanelRaised());
}

// The window procedures are called directly here, so their own return values are checked against
// an off-screen bitmap that shows whether anything was painted.
TEST_F(Dispatch, anUnlistedMessageGoesToTheDefaultProcedureWithItsResult) {
  // The default procedure erases with the class's white brush and answers 1;
  // the canvas and the about window answer 1 without touching anything.
  const gdi::Dc dc = gdi::createCompatibleDc(gdi::Dc{});
  const gdi::Bitmap bitmap = gdi::createCompatibleBitmap(dc, 8, 8);
  const gdi::Object previous = gdi::selectObject(dc, bitmap);
  // The view is taken once, before any erase, and later reads show what the erases did, so it
  // looks at the bitmap's own pixels and not at a copy.
  gdi::device::PixelView pixels;
  ASSERT_TRUE(gdi::device::view(bitmap, &pixels));

  EXPECT_EQ(canvasWndProc(canvasWnd, WM_ERASEBKGND, dc.value, 0), 1);
  EXPECT_EQ(aboutWndProc(aboutWnd, WM_ERASEBKGND, dc.value, 0), 1);
  // Read after both calls, so a pixel that is still black clears the canvas and the about window
  // together. The same pixel turns white only after the main window's erase.
  EXPECT_EQ(pixels.at(3, 3), 0x000000u);
  EXPECT_EQ(mainWndProc(mainWnd, WM_ERASEBKGND, dc.value, 0), 1);
  EXPECT_EQ(pixels.at(3, 3), 0xFFFFFFu);

  // A bitmap should not be deleted while it is selected into a context, so the earlier object goes
  // back first. The bitmap and then the context follow.
  gdi::selectObject(dc, previous);
  gdi::deleteObject(bitmap);
  gdi::deleteDc(dc);

  // The default procedure destroys a window asked to close; the about window
  // going ends the run.
  EXPECT_EQ(aboutWndProc(aboutWnd, WM_CLOSE, 0, 0), 0);
  // The window is already gone when the procedure returns, while the quit is picked up afterwards
  // by running the loop.
  EXPECT_FALSE(isWindow(aboutWnd));
  EXPECT_TRUE(runUntilQuit(mainWnd, 200));
}

TEST_F(Dispatch, theCanvasEndsTheRunOnEachStopMessage) {
  for (const std::uint32_t message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN}) {
    SCOPED_TRACE(message);
    // Set anew for each message, because the stop before it killed the timer. Without this line
    // the last check would hold from the second message on, whatever the handler did.
    setTimer(canvasWnd, kFrameTimer, kFrameIntervalMs, nullptr);
    EXPECT_EQ(sendMessage(canvasWnd, message, 0, 0), 0);
    EXPECT_TRUE(runUntilQuit(mainWnd, 200));
    EXPECT_EQ(nextTimerOf(canvasWnd, 200), 0u); // the frame timer was killed
  }
}

} // namespace
