#include "bench/peers/show_pattern.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace peers {

std::optional<std::vector<Rows>> readShowPattern(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "frame,scene,shown,changed") {
    std::fprintf(stderr, "%s: not a trace of the render tool with the rows each frame changed\n", path.c_str());
    return std::nullopt;
  }
  std::vector<Rows> frames;
  while (std::getline(in, line)) {
    // frame,scene,shown,top:bottom
    const auto comma = line.rfind(',');
    Rows rows;
    char colon = 0;
    std::istringstream changed(comma == std::string::npos ? std::string() : line.substr(comma + 1));
    if (!(changed >> rows.top >> colon >> rows.bottom) || colon != ':' || rows.top < 0 || rows.bottom > kHeight) {
      std::fprintf(stderr, "%s:%zu: no rows in \"%s\"\n", path.c_str(), frames.size() + 2, line.c_str());
      return std::nullopt;
    }
    frames.push_back(rows);
  }
  if (frames.empty()) {
    std::fprintf(stderr, "%s: no frames\n", path.c_str());
    return std::nullopt;
  }
  return frames;
}

} // namespace peers
