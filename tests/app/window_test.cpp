// The window object: its class record, its name buffer, and the window it makes.

#include "app/window.h"
#include "platform/gdi/gdi.h"
#include "tests/app/device_fixture.h"

#include <algorithm>
#include <string>

namespace {

using apptest::DeviceTest;

// What the procedure of a test class saw.
struct Seen {
  // Filled in by procA and procB. A window procedure is a plain function with no object of its
  // own, so the counts live in globals.
  int creates = 0;
  wm::Hwnd createdWindow;
  int marks = 0;
};
Seen seenA;
Seen seenB;
constexpr std::uint32_t kMark = 0x0400;

// Records and then passes the message on, so the default answer to WM_CREATE lets the creation go
// ahead.
wm::LResult procA(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  if (message == wm::WM_CREATE) {
    ++seenA.creates;
    seenA.createdWindow = window;
  }
  if (message == kMark) ++seenA.marks;
  return wm::defWindowProc(window, message, wParam, lParam);
}

// Counts marks only, so seenB.creates stays 0 even for windows of this procedure.
wm::LResult procB(wm::Hwnd window, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  if (message == kMark) ++seenB.marks;
  return wm::defWindowProc(window, message, wParam, lParam);
}

class WindowObject : public DeviceTest {
protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // The globals outlive a test, so counts from an earlier one in the same process would
    // otherwise carry over.
    seenA = {};
    seenB = {};
  }
};

// Looks at the whole buffer and not just up to the first zero, so characters left behind a
// terminator are found too.
bool allZero(const cWindow& w) {
  return std::all_of(std::begin(w.classNameBuffer), std::end(w.classNameBuffer),
                     [](char16_t c) { return c == 0; });
}

// A plain TEST, since constructing the object needs no device.
TEST(WindowObjectConstruction, startsEmptyWithItsTag) {
  const cWindow w{110};
  EXPECT_EQ(w.tag, 110);
  EXPECT_EQ(w.created, 0);
  EXPECT_FALSE(w.windowHandle);
  EXPECT_TRUE(allZero(w));
}

TEST_F(WindowObject, registerClassFillsTheRecordAndKeepsACopyOfTheName) {
  cWindow w{100};
  // Kept in a variable because the class record holds this very pointer; the string has to outlive
  // the checks below.
  const std::u16string name = u"TestClassOne";
  EXPECT_EQ(w.registerClass(name.c_str(), procA), 0);

  EXPECT_EQ(w.windowClass.style, 0u);
  EXPECT_EQ(w.windowClass.proc, procA);
  EXPECT_EQ(w.windowClass.clsExtra, 0);
  EXPECT_EQ(w.windowClass.wndExtra, 0);
  EXPECT_EQ(w.windowClass.instance, 0u);
  EXPECT_EQ(w.windowClass.icon, 0u);
  EXPECT_EQ(w.windowClass.cursor, 0u);
  EXPECT_EQ(w.windowClass.background, gdi::getStockObject(gdi::kWhiteBrush));
  EXPECT_EQ(w.windowClass.menuName, nullptr);
  EXPECT_EQ(w.windowClass.className, name.c_str()); // the caller's string, not the copy
  EXPECT_EQ(std::u16string(w.classNameBuffer), name);
}

TEST_F(WindowObject, aNameAlreadyRegisteredIsRefusedAndTheFirstClassStays) {
  cWindow first{1};
  cWindow second{2};
  EXPECT_EQ(first.registerClass(u"Twice", procA), 0);
  EXPECT_EQ(second.registerClass(u"Twice", procB), 1);

  // The refused object can still make a window, because the name it asks for is registered. The
  // mark then shows that the window runs procA of the first class and not procB.
  const wm::Hwnd window = second.create(u"t", 0, 0, 10, 10, wm::Hwnd{}, 0, wm::WS_VISIBLE);
  ASSERT_TRUE(window);
  wm::sendMessage(window, kMark, 0, 0);
  EXPECT_EQ(seenA.marks, 1);
  EXPECT_EQ(seenB.marks, 0);
}

TEST_F(WindowObject, classNamesUpToTheBufferAreTakenLongerOnesRefusedUntouched) {
  // 99 characters and the terminating zero fill the buffer exactly.
  const std::u16string fits(99, u'n');
  cWindow w{1};
  EXPECT_EQ(w.registerClass(fits.c_str(), procA), 0);
  EXPECT_EQ(std::u16string(w.classNameBuffer, 99), fits);
  EXPECT_EQ(w.classNameBuffer[99], u'\0');

  // 100 is the first length that does not fit: with the terminating zero it needs 101 places in a
  // buffer of 100.
  for (const std::size_t length : {std::size_t{100}, std::size_t{101}, std::size_t{100000}}) {
    SCOPED_TRACE(length);
    const std::u16string tooLong(length, u'x');
    cWindow refused{2};
    EXPECT_EQ(refused.registerClass(tooLong.c_str(), procA), 1);
    EXPECT_TRUE(allZero(refused));
    // The record is as empty as the buffer, so the length is checked before either is written.
    EXPECT_EQ(refused.windowClass.proc, nullptr);
    // Nothing was registered under that name.
    wm::WndClass probe;
    probe.proc = procB;
    probe.className = tooLong.c_str();
    // A name can be registered once, so success here proves that the refused call left it free.
    EXPECT_NE(wm::registerClass(probe), 0);
  }

  cWindow none{3};
  // A null name gives the same refusal, 1, as a name that is too long or already taken.
  EXPECT_EQ(none.registerClass(nullptr, procA), 1);
}

TEST_F(WindowObject, createMakesTheWindowOfTheClassShowsItAndRecordsIt) {
  cWindow parentObject{1};
  // The parent uses procB, so the single creation counted in seenA can only be the child's.
  parentObject.registerClass(u"ParentClass", procB);
  const wm::Hwnd parent = parentObject.create(u"p", 0, 0, 240, 320, wm::Hwnd{}, 0, wm::WS_VISIBLE);
  ASSERT_TRUE(parent);

  cWindow w{2};
  w.registerClass(u"ChildClass", procA);
  // Not asked to be visible: create shows it all the same.
  const wm::Hwnd child = w.create(u"c", 0, 0, 100, 50, parent, 4321, wm::WS_CHILD);
  ASSERT_TRUE(child);
  EXPECT_EQ(w.windowHandle, child);
  EXPECT_EQ(w.created, 1);
  EXPECT_EQ(seenA.creates, 1);
  EXPECT_EQ(seenA.createdWindow, child); // the creation handler ran inside create
  EXPECT_TRUE(wm::isWindowVisible(child));
  EXPECT_EQ(wm::getParent(child), parent);
  EXPECT_EQ(wm::getWindowId(child), 4321u);
  gdi::Rect client;
  ASSERT_TRUE(wm::getClientRect(child, &client));
  // Client coordinates start at 0,0, and a child without a border style has its full 100 by 50 as
  // client area.
  EXPECT_EQ(client, (gdi::Rect{0, 0, 100, 50}));
}

TEST_F(WindowObject, createWithoutARegisteredClassGivesNoWindow) {
  cWindow w{1};
  EXPECT_FALSE(w.create(u"t", 0, 0, 10, 10, wm::Hwnd{}, 0, wm::WS_VISIBLE));
  EXPECT_FALSE(w.windowHandle);
  // created is set even though no window came of the call, so success has to be read from
  // windowHandle or from the returned handle.
  EXPECT_EQ(w.created, 1);
}

} // namespace
