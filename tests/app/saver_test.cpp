// Saver mode on the headless device in virtual time: the snapshot, the frame
// timer, and every way the run ends.

#include "app/canvas.h"
#include "app/entry.h"
#include "app/main_window.h"
#include "app/saver_mode.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "show/state/show_state.h"
#include "tests/app/device_fixture.h"

#include <vector>

namespace {

using apptest::CanvasRecorder;
using apptest::DeviceTest;
using apptest::Frame;
using backend::Event;

using SaverMode = DeviceTest;

TEST_F(SaverMode, theSnapshotIsTheScreenAsItWasBeforeAnyWindow) {
  const auto screen = gdi::device::screen();
  // A copy is needed because the screen's pixels change once the saver's windows are drawn. It
  // takes 240 * 320 = 76800 values, which relies on the fixture's screen having that size with no
  // gap between rows.
  std::vector<std::uint32_t> before(screen.pixels, screen.pixels + 240 * 320);
  ASSERT_TRUE(startSaverMode());

  gdi::device::PixelView snapshot;
  ASSERT_TRUE(gdi::device::view(screenSnapshot, &snapshot));
  ASSERT_EQ(snapshot.width, 240);
  ASSERT_EQ(snapshot.height, 320);
  // Mismatches are counted and checked once, since an EXPECT per pixel could report up to 76800
  // failures.
  std::size_t differing = 0;
  for (std::int32_t y = 0; y < 320; ++y) {
    for (std::int32_t x = 0; x < 240; ++x) {
      const std::uint32_t xrgb = before[static_cast<std::size_t>(y) * 240 + x];
      // The casts keep the low byte of each shift: 0x00123456 gives red 0x12, green 0x34 and blue
      // 0x56. gdi::rgb then packs them in the form that the snapshot's view returns.
      const gdi::Colour expected = gdi::rgb(static_cast<std::uint8_t>(xrgb >> 16),
                                            static_cast<std::uint8_t>(xrgb >> 8), static_cast<std::uint8_t>(xrgb));
      differing += snapshot.at(x, y) != expected;
    }
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_FALSE(menuBar);
  EXPECT_EQ(screenState, kScreenStateStart);
}

TEST_F(SaverMode, aLargerScreenIsCoveredByTheMainWindowTheCanvasStays240By320) {
  // Resizing has to come before the start, because the main window takes its size from the screen
  // as it is then.
  gdi::device::initScreen(480, 640);
  ASSERT_TRUE(startSaverMode());
  gdi::Rect main;
  gdi::Rect canvas;
  ASSERT_TRUE(wm::getWindowRect(mainWnd, &main));
  ASSERT_TRUE(wm::getWindowRect(canvasWnd, &canvas));
  EXPECT_EQ(main, (gdi::Rect{0, 0, 480, 640}));
  EXPECT_EQ(canvas, (gdi::Rect{0, 0, 240, 320}));
  // The snapshot keeps the canvas's size and not the screen's.
  gdi::BitmapDesc snapshot;
  ASSERT_TRUE(gdi::getBitmapInfo(screenSnapshot, &snapshot));
  EXPECT_EQ(snapshot.width, 240);
  EXPECT_EQ(snapshot.height, 320);
}

TEST_F(SaverMode, theFirstFrameStartsTheShowAndAFrameFollowsEvery50Ms) {
  // -1 stands for a show that has not begun; the first recorded frame must already carry scene 0.
  ASSERT_EQ(sceneNumber, -1);
  CanvasRecorder recorder(backend(), [this](const std::vector<Frame>& frames) {
    // The tap is what lets vorlexEntry return. Comparing with == injects it once, even if more
    // frames are painted before the loop gets to it.
    if (frames.size() == 8) backend().inject(apptest::tapAt(120, 160));
  });
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/s", 1), 0);
  EXPECT_EQ(runMode, kRunModeSaver);
  EXPECT_EQ(appInstance, base::kModuleInstance);

  const auto& frames = recorder.frames();
  // Fatal, because the loop below indexes up to frames[7]. More than eight are allowed, since a
  // frame may still come between the tap and the end of the run.
  ASSERT_GE(frames.size(), 8u);
  EXPECT_EQ(frames[0].scene, 0);
  // From the first tick on, one frame a tick.
  for (std::size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(frames[i].time - frames[i - 1].time, 50u) << "frame " << i;
  }
}

// One way to end a run: the event to inject and whether the canvas's frame timer is gone
// afterwards.
struct Ending {
  const char* name;
  Event event;
  bool timerKilled;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class SaverEnding : public SaverMode, public ::testing::WithParamInterface<Ending> {};

TEST_P(SaverEnding, endsTheRunWithZero) {
  const Ending& ending = GetParam();
  CanvasRecorder recorder(backend(), [&](const std::vector<Frame>& frames) {
    // Ends the run only after the third frame, when the show and its timer are already going.
    if (frames.size() == 3) backend().inject(ending.event);
  });
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/s", 1), 0);
  EXPECT_GE(recorder.frames().size(), 3u);
  // The windows outlive the loop; the canvas's timer only when nothing killed it.
  ASSERT_TRUE(wm::isWindow(canvasWnd));
  // nextTimerOf gives 0 when nothing arrives. The 500 ms are ten frame intervals, so a timer that
  // is still alive has ample time to fire.
  EXPECT_EQ(nextTimerOf(canvasWnd, 500), ending.timerKilled ? 0u : kFrameTimer);
}

// Taps and keys reach the canvas, whose stop handler kills the frame timer. Loss of activation
// ends the run by way of the main window and leaves that timer running, hence its false.
INSTANTIATE_TEST_SUITE_P(Endings, SaverEnding,
                         ::testing::Values(Ending{"tap", apptest::tapAt(10, 300, 1), true},
                                           Ending{"secondButton", apptest::tapAt(230, 5, 2), true},
                                           Ending{"key", apptest::keyPress('A'), true},
                                           Ending{"systemKey", apptest::keyPress('X', true), true},
                                           Ending{"lossOfActivation", apptest::activationChange(false), false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaverMode, aTickOfAnotherTimerOrDuringAFrameDoesNothingAndIsNotMadeUp) {
  std::size_t framesAtTricks = 0;
  CanvasRecorder recorder(backend(), [&](const std::vector<Frame>& frames) {
    if (frames.size() == 3) {
      framesAtTricks = frames.size();
      const std::int32_t scene = sceneNumber;
      inPaint = 1; // as if a frame were being painted
      // sendMessage returns only after the canvas has handled the tick, so the frame count and
      // scene can be compared straight after these sends.
      wm::sendMessage(canvasWnd, wm::WM_TIMER, kFrameTimer, 0);
      // Cleared before the next two ticks, so that those are turned away for their timer id and
      // not because of the flag.
      inPaint = 0;
      wm::sendMessage(canvasWnd, wm::WM_TIMER, 2, 0);
      wm::sendMessage(canvasWnd, wm::WM_TIMER, 0, 0);
      EXPECT_EQ(recorder.frames().size(), framesAtTricks);
      EXPECT_EQ(sceneNumber, scene);
    }
    if (frames.size() == 7) backend().inject(apptest::tapAt(1, 1));
  });
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/s", 1), 0);
  const auto& frames = recorder.frames();
  ASSERT_GE(frames.size(), 7u);
  // Starts at the gap between frames[2], where the extra ticks were sent, and frames[3]. It is
  // still 50 ms, so a refused tick neither brings the next frame forward nor adds one.
  for (std::size_t i = 3; i < 7; ++i) {
    EXPECT_EQ(frames[i].time - frames[i - 1].time, 50u) << "frame " << i;
  }
}

// The activation rule, step by step, on the saver's main window.
TEST_F(SaverMode, activationLostEndsTheRunOnceAndComingBackRepaintsOnce) {
  // Uses startSaverMode and not vorlexEntry, so the test runs the message loop itself and can look
  // at the state between steps.
  ASSERT_TRUE(startSaverMode());
  EXPECT_FALSE(runUntilQuit(mainWnd, 100)); // the first activation changes nothing
  EXPECT_EQ(activationState, kActivationStart);

  // Created after the loop has run for 100 ms, so the main window's paints during the start are
  // not counted and the table can begin at 0.
  CanvasRecorder recorder(backend());
  const auto activate = [&](std::uint16_t state) {
    return wm::sendMessage(mainWnd, wm::WM_ACTIVATE, wm::makeLong(state, 0), 0);
  };
  // What one activation message must leave behind. mainPaintsAfter is a running total, so the
  // single repaint keeps it at 1 in the later rows.
  struct Step {
    std::uint16_t state;
    bool endsRun;
    std::int32_t activationAfter;
    std::int32_t wasDeactivatedAfter;
    std::size_t mainPaintsAfter;
  };
  const Step steps[] = {
      {wm::WA_ACTIVE, false, kActivationStart, 0, 0},
      {wm::WA_INACTIVE, true, kActivationLost, 1, 0},
      {wm::WA_INACTIVE, false, kActivationLost, 1, 0}, // a second loss
      {wm::WA_ACTIVE, false, kActivationBack, 0, 1},   // back: one repaint
      {2, false, kActivationBack, 0, 1},               // activated by a click: nothing more
      {wm::WA_INACTIVE, true, kActivationLost, 1, 1},  // lost again: ends again
  };
  int i = 0;
  // The rows build on each other: each begins in the state the one before left, so they cannot be
  // reordered or run alone.
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    EXPECT_EQ(activate(step.state), 0);
    // Running the loop comes before the paint count because the repaint is delivered through it.
    // It also takes the quit, so the next row starts without one.
    EXPECT_EQ(runUntilQuit(mainWnd, 100), step.endsRun);
    EXPECT_EQ(activationState, step.activationAfter);
    EXPECT_EQ(wasDeactivated, step.wasDeactivatedAfter);
    EXPECT_EQ(recorder.paintsOf(mainWnd), step.mainPaintsAfter);
  }
}

TEST_F(SaverMode, openingTheCanvasAgainMakesNoSecondCanvasOrTimer) {
  ASSERT_TRUE(startSaverMode());
  const wm::Hwnd canvas = canvasWnd;
  const std::size_t windows = wm::device::liveWindows();
  CanvasRecorder recorder(backend());
  // Waits for a first tick, so the frame timer is known to be running before the canvas is opened
  // again.
  EXPECT_EQ(nextTimerOf(canvasWnd, 500), kFrameTimer);

  EXPECT_EQ(openCanvas(mainWnd), 0);
  EXPECT_EQ(canvasWnd, canvas);
  EXPECT_EQ(wm::device::liveWindows(), windows);
  EXPECT_TRUE(wm::isWindowVisible(canvasWnd));

  // Frames painted so far are subtracted below. 500 ms at 50 ms a frame gives about 10; a second
  // timer driving the canvas would give about 20.
  const std::size_t before = recorder.frames().size();
  EXPECT_FALSE(runUntilQuit(mainWnd, 500));
  // 500 ms of ticks, one frame each (give or take the tick at either edge).
  const std::size_t frames = recorder.frames().size() - before;
  EXPECT_GE(frames, 9u);
  EXPECT_LE(frames, 11u);
}

TEST_F(SaverMode, noMainWindowMeansNoCanvasAndNoMode) {
  // A class of that name whose creation fails is already registered: it stays.
  wm::WndClass refusing;
  refusing.proc = [](wm::Hwnd, std::uint32_t message, wm::WParam, wm::LParam) -> wm::LResult {
    // Answering WM_CREATE with -1 makes the creation of the window fail.
    return message == wm::WM_CREATE ? -1 : 0;
  };
  refusing.className = kMainClassName;
  // Must come before the entry call: a class name that is taken keeps its first class, so the
  // program's main window gets this procedure.
  ASSERT_NE(wm::registerClass(refusing), 0);
  EXPECT_EQ(vorlexEntry(base::kModuleInstance, 0, u"/s", 1), kExitNoWindow);
  EXPECT_EQ(wm::device::liveWindows(), 0u);
  EXPECT_FALSE(canvasWnd);
}

} // namespace
