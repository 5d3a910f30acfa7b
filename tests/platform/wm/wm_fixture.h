/*
 * Base for the window layer tests. The window procedure is a plain function with no pointer to the
 * test, so the message log and the reaction live in function statics that procedure and tests
 * share. Each message is logged, then offered to the reaction, and goes to the default procedure
 * if that gives no answer. SetUp must run before windows are made, so a derived SetUp calls it
 * first.
 */
#pragma once
// A fresh device screen and window layer on a virtual-time headless backend,
// and a window procedure that records what it receives.

#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/wm/wm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace wm_test {

struct Received {
  wm::Hwnd hwnd;
  std::uint32_t message = 0;
  wm::WParam wParam = 0;
  wm::LParam lParam = 0;
};

inline std::vector<Received>& received() {
  static std::vector<Received> log;
  return log;
}

// What the recording procedure answers instead of the default procedure.
using Reaction = std::function<std::optional<wm::LResult>(const Received&)>;
inline Reaction& reaction() {
  static Reaction r;
  return r;
}

inline wm::LResult recordingProc(wm::Hwnd hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  // A local copy, not a reference into the log: a reaction may cause further messages, and their
  // push_back can move the log's storage.
  const Received r{hwnd, message, wParam, lParam};
  // Logging before reacting keeps a message ahead of those its reaction causes.
  received().push_back(r);
  if (reaction()) {
    // This tests whether there is an answer, not its value, so a reaction can answer 0.
    if (auto answer = reaction()(r)) {
      return *answer;
    }
  }
  return wm::defWindowProc(hwnd, message, wParam, lParam);
}

inline constexpr std::uint32_t WM_USER = 0x0400;

class WmTest : public ::testing::Test {
protected:
  void SetUp() override {
    gdi::device::reset();
    gdi::device::initScreen();
    wm::device::reset();
    wm::device::attachBackend(&host);
    // The statics outlive each test object, so what an earlier test left must be cleared here.
    received().clear();
    reaction() = nullptr;
  }

  void TearDown() override {
    // Runs while host still exists, since the window layer was given its address.
    wm::device::reset();
    gdi::device::reset();
    reaction() = nullptr;
  }

  static std::uint16_t registerClass(const char16_t* name, gdi::Object background = {}) {
    wm::WndClass wc;
    wc.proc = recordingProc;
    wc.className = name;
    wc.background = background;
    return wm::registerClass(wc);
  }

  static wm::Hwnd topLevel(const char16_t* cls, gdi::Rect r = {0, 0, 240, 320},
                           std::uint32_t style = wm::WS_VISIBLE) {
    // Turns edges into origin and size: {5, 6, 205, 306} becomes a window of 200 by 300 at 5, 6.
    return wm::createWindow(0, cls, u"", style, r.left, r.top, r.width(), r.height(), {}, 0, 0, nullptr);
  }

  static wm::Hwnd child(const char16_t* cls, wm::Hwnd parent, gdi::Rect r, std::uint32_t id = 0,
                        std::uint32_t style = wm::WS_CHILD | wm::WS_VISIBLE) {
    return wm::createWindow(0, cls, u"", style, r.left, r.top, r.width(), r.height(), parent, id, 0, nullptr);
  }

  // The messages a window received, in order.
  static std::vector<std::uint32_t> messagesOf(wm::Hwnd hwnd) {
    std::vector<std::uint32_t> out;
    for (const auto& r : received()) {
      if (r.hwnd == hwnd) {
        out.push_back(r.message);
      }
    }
    return out;
  }

  static std::vector<Received> receivedOf(std::uint32_t message) {
    std::vector<Received> out;
    for (const auto& r : received()) {
      if (r.message == message) {
        out.push_back(r);
      }
    }
    return out;
  }

  static wm::Msg next() {
    wm::Msg msg;
    // Empty filters accept any window and any message. The expectation also fails on WM_QUIT, for
    // which getMessage returns false.
    EXPECT_TRUE(wm::getMessage(&msg, {}, 0, 0));
    return msg;
  }

  // Marks every window painted, so a test starts from a quiet queue.
  static void validateAll(std::initializer_list<wm::Hwnd> windows) {
    for (wm::Hwnd h : windows) {
      // A null rectangle stands for the whole client area.
      wm::validateRect(h, nullptr);
    }
  }

  static std::uint32_t pixel(std::int32_t x, std::int32_t y) {
    const auto s = gdi::device::screen();
    // Pixels lie row by row, so (3, 2) on a screen 240 wide is index 483; x and y must be on the
    // screen.
    return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
  }

  static void fillScreen(std::uint32_t xrgb) {
    const auto s = gdi::device::screen();
    const gdi::Dc screen = gdi::getScreenDc();
    // Splits the colour into its channels for gdi::rgb: 0x123456 gives 0x12, 0x34 and 0x56.
    const gdi::Brush brush = gdi::createSolidBrush(gdi::rgb(xrgb >> 16 & 0xFF, xrgb >> 8 & 0xFF, xrgb & 0xFF));
    gdi::fillRect(screen, {0, 0, s.width, s.height}, brush);
    gdi::deleteObject(brush);
    gdi::releaseDc(screen);
  }

  // One backend for each test object, so no test inherits another's clock.
  backend::headless::HeadlessBackend host{{.virtualTime = true}};
};

} // namespace wm_test
