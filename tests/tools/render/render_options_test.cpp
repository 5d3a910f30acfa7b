/*
 * Hands argument lists, without a program name, straight to parseOptions and checks which
 * alternative of the variant comes back: Options for a line it accepts, a string for one it
 * refuses. Tests that go on to read the options assert the alternative first, because std::get
 * throws on the wrong one.
 */
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

using render::Options;
using render::parseOptions;

TEST(RenderOptions, DefaultsToTheOpeningAndOnePass) {
  const auto parsed = parseOptions({});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const auto& options = std::get<Options>(parsed);
  // The opening's 187 frames and one pass of 1736.
  EXPECT_EQ(options.frames, 1923);
  EXPECT_FALSE(options.trace || options.framesDir || options.screen || options.preview || options.tapAfter);
}

TEST(RenderOptions, ReadsEveryOption) {
  const auto parsed = parseOptions({"--frames", "3659", "--trace", "t.csv", "--frames-dir", "out", "--screen",
                                    "home.png", "--preview", "p.webp", "--tap", "40"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const auto& options = std::get<Options>(parsed);
  EXPECT_EQ(options.frames, 3659);
  EXPECT_EQ(options.trace, "t.csv");
  EXPECT_EQ(options.framesDir, "out");
  EXPECT_EQ(options.screen, "home.png");
  EXPECT_EQ(options.preview, "p.webp");
  EXPECT_EQ(options.tapAfter, 40);
}

TEST(RenderOptions, RefusesWhatItCannotDo) {
  // A number must fill its whole argument: 12x is refused although it starts with digits.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--tap", ""},
      {"--preview", "p.gif"},
      {"--speed", "2"},
      {"/s"},
      // An option where a value belongs is a missing value, never a file.
      {"--trace", "--frames", "3"},
      {"--screen", "-h"},
      {"--frames-dir", "--help"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(parseOptions(args))) << args[0];
  }
}

TEST(RenderOptions, HelpWinsWhereverItStands) {
  // Help wins here because it stands where an option may stand; after --frames-dir, as in the list
  // above, it counts as a missing value.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--frames", "3", "--help"}}) {
    const auto parsed = parseOptions(args);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << args.back();
    EXPECT_TRUE(std::get<Options>(parsed).help);
  }
}
