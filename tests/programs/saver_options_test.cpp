/*
 * Checks how the saver's command line and $XSCREENSAVER_WINDOW together choose the window to draw
 * in. parseWindowId accepts or refuses a single id; parseOptions applies the arguments and the
 * environment and reports a wrong command line through its error text, which stays empty on
 * success. The accepted combinations run as one parameterized test, the refused ones as a table of
 * exact messages.
 */
#include "programs/vorlex-xscreensaver/saver_options.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

using Target = Options::Target;

TEST(WindowIdTest, DecimalOrHexadecimalAndNothingElse) {
  EXPECT_EQ(parseWindowId("12345"), 12345u);
  EXPECT_EQ(parseWindowId("0x2a00007"), 0x2a00007u);
  EXPECT_EQ(parseWindowId("0X2A00007"), 0x2a00007u);
  EXPECT_EQ(parseWindowId("0xffffffff"), 0xffffffffu);
  // Zero is refused in either notation, and so are signs and blanks, which the C library's number
  // parsers would let through. 4294967296 and 0x100000000 are both one more than 0xffffffff, the
  // largest id accepted above; the last entry does not fit in 64 bits either.
  for (const char* bad : {"", "0", "0x", "0x0", "-5", "+5", "12a", "0x12g", " 12", "12 ", "4294967296",
                          "0x100000000", "99999999999999999999999"}) {
    EXPECT_EQ(parseWindowId(bad), std::nullopt) << '"' << bad << '"';
  }
}

struct OptionsCase {
  // Starts with the first option; the program's name is not part of it.
  std::vector<std::string> arguments;
  const char* environment; // $XSCREENSAVER_WINDOW
  Target target;
  // Compared only when the target is Target::window; the 0 in the other rows is a filler.
  std::uint64_t window;
};

class ParseOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ParseOptionsTest, ChoosesWhereToDraw) {
  const OptionsCase& c = GetParam();
  const Options parsed = parseOptions(c.arguments, c.environment);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.target, c.target);
  if (c.target == Target::window) {
    EXPECT_EQ(parsed.window, c.window);
  }
}

// Between -root and -window the later one wins, as the last two rows show in both orders.
// -window-id does not depend on coming last in this way: the environment's window, which displaces
// a plain -root, leaves it in force.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptionsTest,
    testing::Values(OptionsCase{{}, nullptr, Target::ownWindow, 0}, OptionsCase{{}, "", Target::ownWindow, 0},
                    OptionsCase{{"-root"}, nullptr, Target::rootWindow, 0},
                    OptionsCase{{"--root"}, nullptr, Target::rootWindow, 0},
                    // XScreenSaver runs its programs with -root and names its window.
                    OptionsCase{{"-root"}, "0x400001", Target::window, 0x400001},
                    OptionsCase{{}, "4194305", Target::window, 4194305},
                    OptionsCase{{"-window-id", "0x123"}, nullptr, Target::window, 0x123},
                    OptionsCase{{"--window-id", "77"}, nullptr, Target::window, 77},
                    // An explicit window wins over the environment; -window over both
                    // -root and the environment.
                    OptionsCase{{"-root", "-window-id", "0x123"}, "0x400001", Target::window, 0x123},
                    OptionsCase{{"-window"}, "0x400001", Target::ownWindow, 0},
                    OptionsCase{{"-root", "-window"}, nullptr, Target::ownWindow, 0},
                    OptionsCase{{"-window", "-root"}, nullptr, Target::rootWindow, 0}));

TEST(ParseOptionsTest, TheDisplayAndHelp) {
  // -display takes the next argument as its value, and parsing goes on after it, so the -root that
  // follows still sets the target.
  const Options parsed = parseOptions({"-display", ":3", "-root"}, nullptr);
  EXPECT_EQ(parsed.display, ":3");
  EXPECT_EQ(parsed.target, Target::rootWindow);
  EXPECT_TRUE(parseOptions({"-help"}, nullptr).help);
  EXPECT_TRUE(parseOptions({"--help"}, nullptr).help);
  EXPECT_TRUE(parseOptions({"-h"}, nullptr).help);
}

TEST(ParseOptionsTest, WrongCommandLinesAreNamed) {
  struct Wrong {
    std::vector<std::string> arguments;
    const char* environment;
    const char* error;
  };
  // An option's value may be absent in two ways: nothing follows, or the next word begins with a
  // dash. So "-display -root" complains of a missing name instead of opening a display called
  // -root. A bad environment value is an error of its own, even when -root is given.
  const Wrong cases[] = {
      {{"-window-id"}, nullptr, "-window-id needs a window id"},
      {{"-window-id", "zork"}, nullptr, "not a window id: zork"},
      {{"-window-id", "0"}, nullptr, "not a window id: 0"},
      {{"-display"}, nullptr, "-display needs a display name"},
      {{"-display", "-root"}, nullptr, "-display needs a display name"},
      {{"-window-id", "-root"}, nullptr, "-window-id needs a window id"},
      {{"-fps"}, nullptr, "unknown option: -fps"},
      {{"/s"}, nullptr, "unknown option: /s"},
      {{"-root"}, "garbage", "XSCREENSAVER_WINDOW is not a window id: garbage"},
  };
  for (const Wrong& c : cases) {
    EXPECT_EQ(parseOptions(c.arguments, c.environment).error, c.error);
  }
}

} // namespace
} // namespace saver
