/*
 * Checks both forms of the message box. Without a display it writes one line to standard error and
 * answers OK; with one it opens a modal window and stays until it is answered. ScriptedHost plays
 * the display: while the box is up, its calls to wait() take one scripted step after another, and
 * a step can inspect the screen before it gives an event. All checks on the open box therefore sit
 * inside steps, because showMessageBox returns only once the box is gone.
 */
#include "tests/platform/shell/shell_fixture.h"

#include "platform/backend/backend.h"
#include "platform/wm/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>

namespace {

class MessageBox : public shell_test::ShellTest {};

// The last word but one is a letter outside ASCII: U+00C5 must come out as the UTF-8 bytes C3 85.
// The expected line is the caption, a colon and a space, the text and a newline.
constexpr const char16_t* kText = u"\"Error - could not find window.\" \u00C5 ok";
constexpr const char* kLine = "Error Message: \"Error - could not find window.\" \xC3\x85 ok\n";

// A host that answers waits from a script of steps; each step may look at the
// screen and the windows and give an event. With the script done it asks to close.
class ScriptedHost : public backend::Backend {
public:
  using Step = std::function<std::optional<backend::Event>()>;

  enum class Box { none, modal };
  ScriptedHost(Box box, std::deque<Step> script) : modalBox_(box == Box::modal), script_(std::move(script)) {}

  std::uint64_t now() override { return time_; }
  std::optional<backend::Event> wait(std::optional<std::uint64_t> deadline) override {
    // Injected events go first and use up no step of the script.
    if (!injected_.empty()) {
      const backend::Event e = injected_.front();
      injected_.pop_front();
      return e;
    }
    // Time jumps to the deadline instead of being slept through, so timers cost no real time. The
    // maximum keeps the clock from running back: at time 50 a deadline of 30 leaves it at 50.
    if (deadline) time_ = std::max(time_, *deadline);
    // A box that nothing in the script has answered gets a close request and so does not wait for
    // ever.
    if (script_.empty()) {
      ++closes;
      return backend::Event::closeRequest();
    }
    // Copied before the pop, which destroys the element in the queue.
    const Step step = script_.front();
    script_.pop_front();
    return step();
  }
  void present(const gdi::device::Pixels32&, gdi::device::RowSpan) override { ++presents; }
  void inject(const backend::Event& event) override { injected_.push_back(event); }
  bool hasFeature(backend::Feature feature) const override {
    // This one feature decides between the two forms: Box::none makes a host that has no modal
    // box.
    return feature == backend::Feature::modalBox && modalBox_;
  }
  std::string name() const override { return modalBox_ ? "display" : "headless"; }

  bool scriptDone() const { return script_.empty(); }
  int presents = 0;
  int closes = 0;

private:
  bool modalBox_;
  std::deque<Step> script_;
  std::deque<backend::Event> injected_;
  std::uint64_t time_ = 0;
};

backend::Event key(std::uint32_t code) {
  backend::Event e;
  e.type = backend::Event::Type::key;
  e.keyCode = code;
  return e;
}

backend::Event tapAt(std::int32_t x, std::int32_t y) {
  backend::Event e;
  e.type = backend::Event::Type::tap;
  e.x = x;
  e.y = y;
  return e;
}

gdi::Rect boxOnScreen() {
  gdi::Rect r;
  // Useful only while the box is up, which is why the steps call it and not the test body.
  wm::getWindowRect(wm::findWindow(u"VorlexMessageBox", nullptr), &r);
  return r;
}

TEST_F(MessageBox, WithoutADisplayWritesToStandardErrorAndAnswersOk) {
  ScriptedHost headless(ScriptedHost::Box::none, {});
  // No host at all and a host without the modal box must behave alike.
  for (backend::Backend* host :
       {static_cast<backend::Backend*>(nullptr), static_cast<backend::Backend*>(&headless)}) {
    wm::device::attachBackend(host);
    testing::internal::CaptureStderr();
    EXPECT_EQ(shell::device::showMessageBox(kText, u"Error Message", 0x50000), wm::IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kLine);
  }
  EXPECT_EQ(wm::device::liveWindows(), 0u);
  EXPECT_EQ(headless.presents, 0);
}

TEST_F(MessageBox, IsWhatTheWindowLayerShowsOnceInstalled) {
  // Once installed, the handler receives what wm::messageBox is asked to show, so the same line is
  // expected as from the direct call.
  wm::device::setMessageBoxHandler(shell::device::showMessageBox);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wm::messageBox({}, kText, u"Error Message", 0x50000), wm::IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kLine);
}

TEST_F(MessageBox, OnADisplayStaysUntilEnterAndPutsTheScreenBack) {
  std::tm t{};
  t.tm_year = 126;
  shell::device::drawHomePageAt(t);
  const gdi::device::Pixels32 s = gdi::device::screen();
  // A copy, because s points at the live screen. Reading s again after the box has gone gives the
  // pixels of that moment.
  const std::vector<std::uint32_t> before(s.pixels, s.pixels + s.width * s.height);
  bool shownOnScreen = false;
  ScriptedHost display(ScriptedHost::Box::modal,
                       {
                           [&]() -> std::optional<backend::Event> {
                             const gdi::Rect r = boxOnScreen();
                             // The width check keeps a box that was not found, and so has an empty
                             // rectangle, from passing. The sample is taken 5 pixels below the top
                             // edge, at mid-width.
                             shownOnScreen = r.width() > 100 && screenAt(r.left + r.width() / 2, r.top + 5) ==
                                                                    shell::device::kTopBarColour;
                             // No event, so the box keeps waiting. The 'A' of the next step must
                             // not answer it either; the 0x0D after that, Enter, does.
                             return std::nullopt;
                           },
                           [] { return std::optional(key('A')); },
                           [] { return std::optional(key(0x0D)); },
                       });
  wm::device::attachBackend(&display);
  EXPECT_EQ(shell::device::showMessageBox(kText, u"Error Message", 0), wm::IDOK);
  EXPECT_TRUE(display.scriptDone());
  EXPECT_EQ(display.closes, 0) << "Enter answered the box";
  EXPECT_TRUE(shownOnScreen);
  EXPECT_FALSE(wm::findWindow(u"VorlexMessageBox", nullptr));
  EXPECT_EQ(std::vector<std::uint32_t>(s.pixels, s.pixels + s.width * s.height), before);
  // The host is a local of this test, so it is detached before it goes out of scope.
  wm::device::attachBackend(nullptr);
}

TEST_F(MessageBox, OnADisplayATapOnOkAnswersAndOtherTapsDoNot) {
  int backgroundTaps = 0;
  // A window procedure is a plain function pointer, so the lambda may not capture. It reaches the
  // counter through this static, which is set afresh on each run.
  static int* taps = nullptr;
  taps = &backgroundTaps;
  wm::WndClass wc;
  wc.className = u"Background";
  wc.proc = [](wm::Hwnd h, std::uint32_t m, wm::WParam w, wm::LParam l) -> wm::LResult {
    if (m == wm::WM_LBUTTONDOWN) ++*taps;
    return wm::defWindowProc(h, m, w, l);
  };
  wm::registerClass(wc);
  ASSERT_TRUE(wm::createWindow(0, u"Background", u"", wm::WS_VISIBLE, 0, 0, 240, 320, {}, 0, 0, nullptr));

  ScriptedHost display(ScriptedHost::Box::modal,
                       {
                           [] { return std::optional(tapAt(5, 5)); }, // beside the box
                           [] {
                             const gdi::Rect r = boxOnScreen();
                             return std::optional(tapAt(r.left + 4, r.top + 30)); // in the box, not on OK
                           },
                           [] {
                             const gdi::Rect r = boxOnScreen();
                             // The place of OK is worked out from the box's rectangle: mid-width,
                             // 20 pixels above the bottom edge.
                             return std::optional(tapAt(r.left + r.width() / 2, r.bottom - 20)); // OK
                           },
                       });
  wm::device::attachBackend(&display);
  EXPECT_EQ(shell::device::showMessageBox(u"Tap OK", u"Caption", 0), wm::IDOK);
  EXPECT_TRUE(display.scriptDone());
  EXPECT_EQ(display.closes, 0) << "the tap on OK answered the box";
  EXPECT_EQ(backgroundTaps, 0) << "the box is modal";
  wm::device::attachBackend(nullptr);
}

// A close request while the box is up (SIGTERM from a screen locker) meant the
// whole run: the box goes and the process ends with 0, before anything after
// the box could start.
TEST_F(MessageBox, OnADisplayACloseRequestEndsTheRunWithZero) {
  // In this style gtest starts the test program anew for the child, which then runs only this case
  // up to the statement below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool wasShown = false;
        ScriptedHost display(ScriptedHost::Box::modal,
                             {[&]() -> std::optional<backend::Event> {
                                // Noted for the message below, which tells a box that came back
                                // from one that was never up.
                                wasShown = static_cast<bool>(wm::findWindow(u"VorlexMessageBox", nullptr));
                                return backend::Event::closeRequest();
                              },
                              [] { return std::optional(key(0x0D)); }});
        wm::device::attachBackend(&display);
        shell::device::showMessageBox(u"Closed from outside", u"Caption", 0);
        std::fprintf(stderr, "the box returned (shown: %d)\n", wasShown ? 1 : 0);
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "^$");
}

} // namespace
