#pragma once
// The render tool's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace render {

struct Options {
  std::int64_t frames = 1923; // the opening and one pass of the loop
  std::optional<std::string> trace;
  std::optional<std::string> framesDir;
  std::optional<std::string> screen;
  std::optional<std::string> preview;
  std::optional<std::int64_t> tapAfter;
  bool help = false; // --help: print the usage, do nothing else
};

// The options, or a message saying what is wrong with the command line. A
// value that looks like an option is a missing value, never a file name.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

// The usage text, one option a line.
extern const char* const kUsage;

} // namespace render
