#include "bench/peers/show_pattern.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace peers {
namespace {

// "id;id;..." into `ids`; false when a part is not a number.
bool readPictures(const std::string& text, std::vector<std::int32_t>& ids) {
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ';')) {
    std::istringstream number(part);
    std::int32_t id = 0;
    if (!(number >> id) || !number.eof()) return false;
    ids.push_back(id);
  }
  return true;
}

} // namespace

std::optional<std::vector<Frame>> readShowPattern(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || line != "frame,scene,shown,changed,pictures") {
    std::fprintf(stderr, "%s: not a trace of the render tool with the rows each frame changed\n", path.c_str());
    return std::nullopt;
  }
  std::vector<Frame> frames;
  while (std::getline(in, line)) {
    // frame,scene,shown,top:bottom,id;id
    Frame frame;
    const auto last = line.rfind(',');
    const auto before = last == std::string::npos || last == 0 ? std::string::npos : line.rfind(',', last - 1);
    char colon = 0;
    std::istringstream changed(before == std::string::npos ? std::string() : line.substr(before + 1, last - before - 1));
    if (!(changed >> frame.changed.top >> colon >> frame.changed.bottom) || colon != ':' || frame.changed.top < 0 ||
        frame.changed.bottom > kHeight || !readPictures(line.substr(last + 1), frame.pictures)) {
      std::fprintf(stderr, "%s:%zu: no rows and pictures in \"%s\"\n", path.c_str(), frames.size() + 2, line.c_str());
      return std::nullopt;
    }
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) {
    std::fprintf(stderr, "%s: no frames\n", path.c_str());
    return std::nullopt;
  }
  return frames;
}

} // namespace peers
