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
};

// The options, or a message saying what is wrong with the command line.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace render
