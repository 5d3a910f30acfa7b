/*
 * Chooses the folder for the tests' files from the environment, with a fallback, and creates a
 * named one on demand. A failed creation is not reported by testRunRoot, while sharedTestRunRoot
 * falls back to /tmp.
 */
#include "tests/support/test_run_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace apptest {
namespace fs = std::filesystem;

namespace {

std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A relative value counts as unset, as its meaning would change with the working directory.
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// The folder and every one above it let anyone pass (o+x).
bool passableByAnyone(const fs::path& folder) {
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    struct stat info {};
    if (stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
    // The root is its own parent, so the walk would not end without this.
    if (at == at.root_path()) break;
  }
  return true;
}

} // namespace

std::string testRunRoot() {
  std::string root = fromEnvironment("VORLEX_TEST_ROOT");
  if (root.empty()) return fs::temp_directory_path().string();
  std::error_code ignored;
  fs::create_directories(root, ignored);
  return root;
}

std::string sharedTestRunRoot() {
  const std::string root = fromEnvironment("VORLEX_TEST_ROOT");
  if (root.empty()) return "/tmp";
  std::error_code ignored;
  fs::create_directories(root, ignored);
  chmod(root.c_str(), 0755);
  // The chmod opens only the last folder: /home/a/run is still refused when /home/a is 0700.
  return passableByAnyone(root) ? root : "/tmp";
}

} // namespace apptest
