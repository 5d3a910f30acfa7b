#pragma once
// A fresh device for each shell test: a 240x320 screen, no windows, no backend.

#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/wm/wiring.h"
#include "platform/wm/diagnostics.h"
#include "platform/wm/wm.h"

#include <gtest/gtest.h>

namespace shell_test {

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override { freshDevice(); }
  void TearDown() override { freshDevice(); }

  static void freshDevice() {
    wm::device::reset();
    gdi::device::reset();
    shell::device::reset();
    gdi::device::initScreen();
  }

  // Runs the loop until nothing is left to do (with no backend the window layer
  // then answers WM_QUIT).
  static void pump() {
    wm::Msg msg;
    for (int guard = 0; guard < 1000 && wm::getMessage(&msg, {}, 0, 0); ++guard) {
      wm::translateMessage(&msg);
      wm::dispatchMessage(&msg);
    }
  }

  // A screen pixel as 0x00BBGGRR, like gdi::Colour.
  static gdi::Colour screenAt(std::int32_t x, std::int32_t y) {
    const gdi::device::Pixels32 s = gdi::device::screen();
    const std::uint32_t p = s.pixels[y * s.width + x];
    return gdi::rgb(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                    static_cast<std::uint8_t>(p));
  }
};

} // namespace shell_test
