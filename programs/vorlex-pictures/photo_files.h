#pragma once
// The photos the command line names: each file as given, and for each folder
// the files in it (not in its subfolders) whose names end like a picture's.

#include <string>
#include <vector>

namespace photos {

struct PhotoFiles {
  std::vector<std::string> paths;    // sorted, each once
  std::vector<std::string> problems; // "<input>: <why>", for inputs that are neither
};

PhotoFiles findPhotoFiles(const std::vector<std::string>& inputs);

} // namespace photos
