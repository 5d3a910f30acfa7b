#pragma once
// The effects' fixture, with the title fade's state reset too.

#include "show/title_fade.h"
#include "tests/effects/effects_fixture.h"

namespace show_test {

inline void resetTitleState() {
  titlePhase = 0;
  titleLevel = 0;
  titleHoldCount = 0;
  titleEndCount = 0;
}

class ShowTest : public effects_test::ShowTest {
protected:
  void SetUp() override {
    effects_test::ShowTest::SetUp();
    resetTitleState();
  }
  void TearDown() override {
    resetTitleState();
    effects_test::ShowTest::TearDown();
  }
};

} // namespace show_test
