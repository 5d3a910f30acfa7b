/*
 * Puts a text before the user and holds the caller until it is answered, or writes it to standard
 * error where no box can be shown. On screen, a Box filed under the window's handle is the only
 * link between the window procedure and the modal loop: the procedure sets its flags and the loop
 * looks at them before each wait. The pixels under the box are copied before the window exists and
 * put back after it is destroyed.
 */
#include "platform/shell/wiring.h"

#include "platform/backend/backend.h"
#include "platform/base/types.h"
#include "platform/comdll/text_measure.h"
#include "platform/shell/shell_paint.h"
#include "platform/wm/wiring.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace shell {
namespace {

constexpr const char16_t* kClassName = u"VorlexMessageBox";
constexpr std::uint32_t kEnterKey = 0x0D;
constexpr std::int32_t kCaptionHeight = 22;
constexpr std::int32_t kMargin = 8;
constexpr std::int32_t kTextSize = 12;
constexpr std::int32_t kButtonWidth = 64;
constexpr std::int32_t kButtonHeight = 24;

// One open box, filed in boxes() by its window's handle value from just after creation until just
// before destruction.
struct Box {
  std::u16string text;
  std::u16string caption;
  gdi::Rect textBox; // in the box's client coordinates
  gdi::Rect okButton;
  bool answered = false;
  bool closeRequested = false; // a close request of the host (a signal, the window's close)
};

std::map<std::uint32_t, Box>& boxes() {
  static std::map<std::uint32_t, Box> open;
  return open;
}

// Null while the window is being created and once its entry is erased, so callers check it. The
// pointer stays good while other boxes come and go, as a std::map does not move its entries.
Box* boxOf(wm::Hwnd hwnd) {
  const auto it = boxes().find(hwnd.value);
  return it == boxes().end() ? nullptr : &it->second;
}

// With no backend attached there is nobody to tap OK, so that counts the same as a backend without
// the feature.
bool answersWithoutABox() {
  const backend::Backend* host = wm::device::attachedBackend();
  return host == nullptr || !host->hasFeature(backend::Feature::modalBox);
}

// The begin and end calls run even when there is no Box, so the paint request is still completed.
void paintBox(wm::Hwnd hwnd) {
  wm::PaintStruct ps;
  const gdi::Dc dc = wm::beginPaint(hwnd, &ps);
  const Box* box = boxOf(hwnd);
  gdi::Rect client;
  wm::getClientRect(hwnd, &client);
  if (box != nullptr) {
    paint::fill(dc, client, gdi::rgb(255, 255, 255));
    paint::fill(dc, {0, 0, client.right, kCaptionHeight}, device::kTopBarColour);
    paint::text(dc, box->caption.c_str(), {kMargin, 4, client.right - kMargin, kCaptionHeight},
                {kTextSize, gdi::rgb(255, 255, 255), true, false, false});
    paint::text(dc, box->text.c_str(), box->textBox, {kTextSize, gdi::rgb(38, 42, 52), false, false, true});
    paint::bevel(dc, box->okButton, true);
    paint::frame(dc, box->okButton, gdi::rgb(90, 100, 120));
    gdi::Rect label = box->okButton;
    label.top += 5;
    paint::text(dc, u"OK", label, {kTextSize, gdi::rgb(38, 42, 52), true, true, false});
    // Drawn last: the caption bar fills the full width from the top edge and would cover the
    // outline.
    paint::frame(dc, client, gdi::rgb(60, 70, 96));
  }
  wm::endPaint(hwnd, &ps);
}

bool contains(const gdi::Rect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Only sets flags and never destroys the window; showOnScreen sees them on its next turn and does
// the taking down.
wm::LResult boxProc(wm::Hwnd hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  Box* box = boxOf(hwnd);
  switch (message) {
  case wm::WM_PAINT: paintBox(hwnd); return 0;
  case wm::WM_ERASEBKGND: return 1;
  case wm::WM_LBUTTONDOWN: {
    const auto position = static_cast<std::uint32_t>(lParam);
    // The halves of lParam are signed: 0xFFFF is -1, left of the box, and not 65535.
    const std::int32_t x = static_cast<std::int16_t>(wm::loWord(position));
    const std::int32_t y = static_cast<std::int16_t>(wm::hiWord(position));
    if (box != nullptr && contains(box->okButton, x, y)) box->answered = true;
    return 0;
  }
  case wm::WM_KEYDOWN:
    if (box != nullptr && wParam == kEnterKey) box->answered = true;
    return 0;
  case wm::WM_CLOSE:
    // The first flag ends the loop, the second tells showOnScreen to end the run afterwards. Not
    // passing the message on leaves the window for showOnScreen to destroy.
    if (box != nullptr) box->answered = box->closeRequested = true;
    return 0;
  default: return wm::defWindowProc(hwnd, message, wParam, lParam);
  }
}

// Tests two ranges of message numbers, so it relies on the key messages and the button messages
// each being numbered in one run.
bool isInput(std::uint32_t message) {
  return (message >= wm::WM_KEYDOWN && message <= wm::WM_SYSCHAR) ||
         (message >= wm::WM_LBUTTONDOWN && message <= wm::WM_RBUTTONUP);
}

// The screen under the box, put back when the box goes: the home page below it
// belongs to no window that could repaint it.
class SavedScreen {
public:
  // Copies the pixels at once, so it has to be built before the box's window is on the screen.
  explicit SavedScreen(const gdi::Rect& area) : area_(area) {
    screen_ = gdi::getScreenDc();
    memory_ = gdi::createCompatibleDc(screen_);
    bitmap_ = gdi::createCompatibleBitmap(screen_, area.width(), area.height());
    previous_ = gdi::selectObject(memory_, bitmap_);
    gdi::bitBlt(memory_, 0, 0, area.width(), area.height(), screen_, area.left, area.top, gdi::kSrcCopy);
  }
  // The bitmap is swapped out of the memory DC first, since a bitmap should not be deleted while
  // it is selected. Pixels are not put back here; that takes a call to restore().
  ~SavedScreen() {
    gdi::selectObject(memory_, previous_);
    gdi::deleteObject(bitmap_);
    gdi::deleteDc(memory_);
    gdi::releaseDc(screen_);
  }
  // A copy would release the same DCs and bitmap a second time.
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;

  // The window layer shows the screen again before it next waits.
  void restore() {
    gdi::bitBlt(screen_, area_.left, area_.top, area_.width(), area_.height(), memory_, 0, 0, gdi::kSrcCopy);
  }

private:
  gdi::Rect area_;
  gdi::Dc screen_;
  gdi::Dc memory_;
  gdi::Bitmap bitmap_;
  gdi::Object previous_;
};

int showOnScreen(const char16_t* text, const char16_t* caption) {
  wm::WndClass wc;
  wc.proc = boxProc;
  wc.instance = base::kModuleInstance;
  wc.className = kClassName;
  wm::registerClass(wc); // already registered by an earlier box: fine

  const std::int32_t screenWidth = wm::getSystemMetrics(wm::SM_CXSCREEN);
  const std::int32_t screenHeight = wm::getSystemMetrics(wm::SM_CYSCREEN);
  const std::int32_t width = std::min(screenWidth - 24, 216);
  const std::int32_t wrap = width - 2 * kMargin;
  const comdll::text::TextExtent extent = comdll::text::measureText(text, kTextSize, false, wrap);
  // Long text is cut to the screen height less 120, leaving room for the 70 pixels of caption,
  // margins and button. On a 240 by 320 screen the box is 216 wide, text wraps at 200 and gets at
  // most 200 in height, so the box is at most 270 high.
  const std::int32_t textHeight = std::clamp(extent.height, 14, std::max(14, screenHeight - 120));
  const std::int32_t height = kCaptionHeight + kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  const gdi::Rect area{(screenWidth - width) / 2, (screenHeight - height) / 2, 0, 0};
  const gdi::Rect onScreen{area.left, area.top, area.left + width, area.top + height};

  Box box;
  box.text = text;
  box.caption = caption;
  box.textBox = {kMargin, kCaptionHeight + kMargin, width - kMargin, kCaptionHeight + kMargin + textHeight};
  // Centred: with a width of 216 the button runs from 76 to 140.
  box.okButton = {(width - kButtonWidth) / 2, height - kMargin - kButtonHeight, (width + kButtonWidth) / 2,
                  height - kMargin};

  SavedScreen saved(onScreen);
  const wm::Hwnd hwnd = wm::createWindow(0, kClassName, caption, wm::WS_VISIBLE, onScreen.left, onScreen.top,
                                         width, height, {}, 0, base::kModuleInstance, nullptr);
  // Failing to make the window reads as OK, so the caller is not held up.
  if (!hwnd) return wm::IDOK;
  // Messages handled during creation found no Box and painted nothing, hence the explicit
  // invalidate and update below.
  boxes()[hwnd.value] = box;
  const wm::Hwnd previousFocus = wm::setFocus(hwnd);
  wm::invalidateRect(hwnd, nullptr, false);
  wm::updateWindow(hwnd);

  // Modal: until the box is answered, input for other windows is dropped, but
  // their paints and timers go on.
  for (;;) {
    // Looked up afresh each turn, because any message dispatched below may have answered the box
    // or destroyed its window.
    const Box* open = boxOf(hwnd);
    if (open == nullptr || open->answered || !wm::isWindow(hwnd)) break;
    wm::Msg msg;
    if (!wm::getMessage(&msg, {}, 0, 0)) {
      // This loop has consumed the quit message; posting it again with its exit code lets the
      // outer loop end too.
      wm::postQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
      break;
    }
    if (isInput(msg.message) && msg.hwnd != hwnd) {
      // Enter answers the box even when the key was meant for another window.
      if (msg.message == wm::WM_KEYDOWN && msg.wParam == kEnterKey) boxes()[hwnd.value].answered = true;
      // A tap beside the box brought another window forward: the box goes back in front.
      if (wm::getForegroundWindow() != hwnd) wm::setForegroundWindow(hwnd);
      continue;
    }
    wm::translateMessage(&msg);
    wm::dispatchMessage(&msg);
  }
  // Read before the entry is erased. Erasing comes before destroyWindow, so messages sent during
  // destruction find no Box.
  const bool closeRequested = boxes()[hwnd.value].closeRequested;
  boxes().erase(hwnd.value);
  wm::destroyWindow(hwnd);
  // Has to follow destroyWindow, or the box would still be there over the restored pixels.
  saved.restore();
  if (closeRequested) {
    // Whoever asked the device to close (a screen locker's SIGTERM) meant the
    // whole run, not the box: nothing more starts. The exit handlers remove
    // the run's files; no frame is shown.
    std::exit(0);
  }
  // Other windows' timers ran meanwhile, so the earlier focus window may be gone.
  if (wm::isWindow(previousFocus)) wm::setFocus(previousFocus);
  return wm::IDOK;
}

} // namespace

// The flags change nothing: whenever this returns, the answer is IDOK. Null text or caption
// becomes an empty string, as both paths build strings from them.
int device::showMessageBox(const char16_t* text, const char16_t* caption, std::uint32_t /*flags*/) {
  const char16_t* body = text != nullptr ? text : u"";
  const char16_t* title = caption != nullptr ? caption : u"";
  if (answersWithoutABox()) {
    const std::string line = base::utf16ToUtf8(title) + ": " + base::utf16ToUtf8(body) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return wm::IDOK;
  }
  return showOnScreen(body, title);
}

} // namespace shell
