#include "bench/peers/show_pattern.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace peers {
namespace {

// The fields of a line between its commas, empty ones included.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// "top:bottom" into `rows`; false when it is not rows of the screen.
bool readRows(const std::string& text, Rows& rows) {
  std::istringstream in(text);
  char colon = 0;
  return in >> rows.top >> colon >> rows.bottom && colon == ':' && rows.top >= 0 && rows.bottom <= kHeight;
}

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
    const std::vector<std::string> fields = fieldsOf(line);
    Frame frame;
    if (fields.size() != 5 || !readRows(fields[3], frame.changed) || !readPictures(fields[4], frame.pictures)) {
      std::fprintf(stderr, "%s:%zu: no rows and pictures in \"%s\"\n", path.c_str(), frames.size() + 2,
                   line.c_str());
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
