// Linked into every test program: when it starts, a folder of its own in the
// test run's folder, with TMPDIR and XDG_RUNTIME_DIR pointing into it (see
// test_run_folder.h). Nothing here is called; the object does it all.

#include "tests/support/test_run_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace apptest {
namespace {

class OwnTestFolder {
public:
  OwnTestFolder() : owner_(getpid()) {
    // Tests hand folders of their temporary folder to a user without
    // privileges, as they could in /tmp: the folder can be passed through,
    // and its temporary folder is open to all as /tmp is.
    std::string pattern = sharedTestRunRoot() + "/test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return; // the inherited places then
    path_ = pattern;
    chmod(path_.c_str(), 0755);
    const std::string runtime = path_ + "/runtime";
    const std::string temporary = path_ + "/tmp";
    if (mkdir(runtime.c_str(), 0700) == 0) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (mkdir(temporary.c_str(), 0700) == 0 && chmod(temporary.c_str(), 01777) == 0) {
      setenv("TMPDIR", temporary.c_str(), 1);
    }
  }

  ~OwnTestFolder() {
    // A forked child that ends through exit() leaves its parent's folder be.
    if (path_.empty() || getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  OwnTestFolder(const OwnTestFolder&) = delete;
  OwnTestFolder& operator=(const OwnTestFolder&) = delete;

private:
  pid_t owner_;
  std::string path_;
};

const OwnTestFolder ownTestFolder;

} // namespace
} // namespace apptest
