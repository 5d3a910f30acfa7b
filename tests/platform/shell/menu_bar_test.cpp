/*
 * Checks the shell's menu bar and the input panel's button on it. A case installs a resource of
 * 16-bit words, createMenuBar builds the bar from it, and injected taps come back as WM_COMMAND
 * messages that parentProc collects in commands(). The resource table and the command list outlive
 * a case, so SetUp renews both. The tests pump messages before they look at pixels or commands.
 */
#include "tests/platform/shell/shell_fixture.h"

#include "platform/res/res.h"
#include "platform/shell/shell.h"
#include "platform/wm/diagnostics.h"
#include "platform/shell/diagnostics.h"

#include <array>
#include <vector>

namespace {

// The menu-bar resource in the shell's layout: menu 102, two buttons.
constexpr std::array<std::uint16_t, 16> kMenuBarWords = {
    102, 2,     0xFFFE, 40065, 0x04, 0x10, 40071, 0, 0, // no image, text 40071
    0,   40069, 0x04,   0x10,  0,    0,    1,           // image 0, no text, sub-menu 1
};

// Writes each word low byte first: 40065 is 0x9C81 and becomes 0x81, 0x9C.
std::vector<std::uint8_t> bytesOf(std::span<const std::uint16_t> words) {
  std::vector<std::uint8_t> out;
  for (std::uint16_t w : words) {
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return out;
}

// The list sits in a function's static because parentProc is a plain function and cannot reach the
// fixture.
std::vector<std::uint32_t>& commands() {
  static std::vector<std::uint32_t> received;
  return received;
}

wm::LResult parentProc(wm::Hwnd hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  if (message == wm::WM_COMMAND) {
    // The low word of wParam carries the id of the button's command.
    commands().push_back(wm::loWord(wParam));
    return 0;
  }
  return wm::defWindowProc(hwnd, message, wParam, lParam);
}

class MenuBar : public shell_test::ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    commands().clear();
    // Kept in a member because the resource row only points at these bytes. They have to last
    // until TearDown has emptied the table.
    bytes_ = bytesOf(kMenuBarWords);
    install(bytes_);
    wm::WndClass wc;
    wc.proc = parentProc;
    wc.className = u"MenuBarParent";
    ASSERT_NE(wm::registerClass(wc), 0);
    parent_ = wm::createWindow(0, u"MenuBarParent", u"", wm::WS_VISIBLE, 0, 26, 240, 200, {}, 0,
                               base::kModuleInstance, nullptr);
    ASSERT_TRUE(parent_);
  }
  void TearDown() override {
    res::installTable({});
    ShellTest::TearDown();
  }

  static void install(const std::vector<std::uint8_t>& bytes) {
    // Static, so the rows outlive this call. The bytes they point at belong to the caller and must
    // stay alive as long as the table is installed.
    static std::vector<res::Entry> table;
    table = {{nullptr, res::RT_RCDATA, 102, bytes.data(), static_cast<std::uint32_t>(bytes.size())}};
    res::installTable(table);
  }

  shell::MenuBarInfo info() const {
    shell::MenuBarInfo i;
    i.parent = parent_;
    i.toolBarId = 102;
    i.instance = base::kModuleInstance;
    return i;
  }

  static void tap(std::int32_t x, std::int32_t y) {
    backend::Event e;
    e.type = backend::Event::Type::tap;
    e.x = x;
    e.y = y;
    // Injecting only hands the event over, and the pump after it lets the windows handle it before
    // the caller checks.
    wm::device::injectInput(e);
    pump();
  }

  std::vector<std::uint8_t> bytes_;
  wm::Hwnd parent_;
};

TEST_F(MenuBar, IsATopLevelStripAlongTheBottomMadeFromTheResource) {
  shell::MenuBarInfo i = info();
  ASSERT_TRUE(shell::createMenuBar(&i));
  ASSERT_TRUE(wm::isWindow(i.menuBar));
  // The parent named in the record receives the commands but does not become the bar's window
  // parent.
  EXPECT_FALSE(wm::getParent(i.menuBar));
  gdi::Rect r;
  ASSERT_TRUE(wm::getWindowRect(i.menuBar, &r));
  EXPECT_EQ(r, (gdi::Rect{0, 320 - shell::device::kMenuBarHeight, 240, 320}));
  EXPECT_TRUE(wm::isWindowVisible(i.menuBar));
  pump();
  EXPECT_NE(screenAt(120, 310), gdi::rgb(0, 0, 0)) << "the bar is painted";
}

TEST_F(MenuBar, ButtonsSendTheirCommandsToTheParent) {
  shell::MenuBarInfo i = info();
  ASSERT_TRUE(shell::createMenuBar(&i));
  pump();
  tap(20, 305);  // the first button
  tap(70, 305);  // the second
  tap(150, 305); // the empty middle of the bar
  // Two commands for three taps: the tap on the empty middle must add nothing.
  EXPECT_EQ(commands(), (std::vector<std::uint32_t>{40065, 40069}));
}

TEST_F(MenuBar, IsNotMadeWithoutAUsableResourceOrRecord) {
  const std::vector<std::uint8_t> whole = bytesOf(kMenuBarWords);
  // Without its last two bytes the resource is one word short, 15 of 16, so the second button is
  // incomplete.
  const std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 2);
  // The header announces 500 buttons and no button data follows.
  const std::vector<std::uint8_t> tooMany = bytesOf(std::array<std::uint16_t, 2>{102, 500});
  struct Case {
    const char* what;
    const std::vector<std::uint8_t>* resource; // null: no table at all
    std::uint32_t size;
    std::uint32_t toolBarId;
  };
  const Case cases[] = {
      {"no resource", nullptr, sizeof(shell::MenuBarInfo), 102},
      {"another id", &whole, sizeof(shell::MenuBarInfo), 103},
      {"truncated", &truncated, sizeof(shell::MenuBarInfo), 102},
      {"absurd count", &tooMany, sizeof(shell::MenuBarInfo), 102},
      {"wrong record size", &whole, 32, 102},
  };
  for (const Case& c : cases) {
    if (c.resource != nullptr)
      install(*c.resource);
    else
      res::installTable({});
    shell::MenuBarInfo i = info();
    i.size = c.size;
    i.toolBarId = c.toolBarId;
    // Starts as a valid window, so an untouched field would be noticed.
    i.menuBar = parent_; // must be cleared
    EXPECT_FALSE(shell::createMenuBar(&i)) << c.what;
    // With the wrong record size the test makes no demand on the menuBar field.
    if (c.size == sizeof(shell::MenuBarInfo)) {
      EXPECT_FALSE(i.menuBar) << c.what;
    }
  }
  EXPECT_FALSE(shell::createMenuBar(nullptr));
  // None of the failed attempts may leave a window behind.
  EXPECT_EQ(wm::device::liveWindows(), 1u) << "only the parent";
}

class InputPanel : public MenuBar {
protected:
  // The input panel's button on the menu bar, on the screen.
  static std::vector<gdi::Colour> panelButton() {
    std::vector<gdi::Colour> out;
    // Reads 33 by 22 pixels, 726 colours in all. The tap at (222, 307) further down falls inside
    // this area.
    for (std::int32_t y = 296; y < 318; ++y)
      for (std::int32_t x = 205; x < 238; ++x) out.push_back(screenAt(x, y));
    return out;
  }
};

TEST_F(InputPanel, PreferenceIsKeptForTheProcess) {
  EXPECT_FALSE(shell::device::inputPanelRaised());
  EXPECT_TRUE(shell::setInputPanelPreference(parent_, shell::kInputPanelUp));
  EXPECT_TRUE(shell::device::inputPanelRaised());
  // The refused value must also leave the panel as it was, which is raised.
  EXPECT_FALSE(shell::setInputPanelPreference(parent_, 7)) << "not a preference";
  EXPECT_TRUE(shell::device::inputPanelRaised());
  // A page lowers the panel as it goes, with its window already destroyed.
  wm::destroyWindow(parent_);
  EXPECT_TRUE(shell::setInputPanelPreference(parent_, shell::kInputPanelDown));
  EXPECT_FALSE(shell::device::inputPanelRaised());
}

TEST_F(InputPanel, ShowsOnTheMenuBarAndItsButtonToggles) {
  shell::MenuBarInfo i = info();
  ASSERT_TRUE(shell::createMenuBar(&i));
  pump();
  const std::vector<gdi::Colour> lowered = panelButton();
  shell::setInputPanelPreference(parent_, shell::kInputPanelUp);
  pump();
  const std::vector<gdi::Colour> raised = panelButton();
  EXPECT_NE(raised, lowered);
  shell::setInputPanelPreference(parent_, shell::kInputPanelDown);
  pump();
  // Lowering has to give back exactly the first picture, so nothing of the raised look may remain.
  EXPECT_EQ(panelButton(), lowered);

  tap(222, 307);
  EXPECT_TRUE(shell::device::inputPanelRaised());
  // The same pixels as after the call above: the button and setInputPanelPreference change one
  // common state.
  EXPECT_EQ(panelButton(), raised);
  tap(222, 307);
  EXPECT_FALSE(shell::device::inputPanelRaised());
  EXPECT_TRUE(commands().empty()) << "the panel's button sends no command";
}

TEST_F(InputPanel, SetupCallsAreRecordedAndHarmless) {
  EXPECT_TRUE(shell::initDialog(parent_, 0x1F));
  EXPECT_TRUE(shell::fullScreenDone());
  const shell::device::SetupCalls calls = shell::device::setupCalls();
  // A count of exactly 1 also needs the earlier cases to have left no calls behind.
  EXPECT_EQ(calls.initDialogCalls, 1);
  EXPECT_EQ(calls.initDialogWindow, parent_);
  EXPECT_EQ(calls.initDialogFlags, 0x1Fu);
  EXPECT_EQ(calls.fullScreenDoneCalls, 1);
  EXPECT_TRUE(wm::isWindowVisible(parent_));
}

} // namespace
