#pragma once
// The command line of vorlex-pictures: photos and folders of photos, and the
// folder to write the show's pictures into.

#include <string>
#include <variant>
#include <vector>

namespace photos {

struct Options {
  std::vector<std::string> inputs; // photos and folders, in the order given
  std::string into;
  bool help = false;
};

// The options, or what is wrong with the command line.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace photos
