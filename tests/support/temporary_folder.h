#pragma once
// A temporary folder (0700), removed with everything in it at the end of its life.

#include <string>

namespace apptest {

class TemporaryFolder {
public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

} // namespace apptest
