#pragma once
// The effects' fixture serves the show's tests too: its reset covers the title
// fade's state.

#include "tests/effects/effects_fixture.h"

namespace show_test {

using ShowTest = effects_test::ShowTest;

} // namespace show_test
