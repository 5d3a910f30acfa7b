/*
 * Makes the folder with mkdtemp and removes it in the destructor; an empty path marks a failed
 * creation, with nothing to remove.
 */
#include "tests/support/temporary_folder.h"

#include <stdlib.h>

#include <filesystem>

namespace apptest {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlex-apptest-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
  }
}

TemporaryFolder::~TemporaryFolder() {
  if (!path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

} // namespace apptest
