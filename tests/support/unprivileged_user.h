#pragma once
// Programs run as a user without privileges: hosts such as XScreenSaver's
// daemon and sway refuse to run as root. As root the user is `nobody`
// (through setpriv); anyone else already is such a user and runs as itself.
// The user gets a HOME, an XDG_RUNTIME_DIR (0700) and a TMPDIR of its own,
// and copies of the programs it runs in a folder it can read (the build tree
// may be closed to it). Everything goes when the object does.

#include "tests/support/child_process.h"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

class UnprivilegedUser {
public:
  // None, with the reason in `why`, when no unprivileged user can be had.
  static std::unique_ptr<UnprivilegedUser> make(std::string& why);
  ~UnprivilegedUser();
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

  const std::string& home() const { return home_; }
  const std::string& runtimeDir() const { return runtime_; }
  const std::string& tempDir() const { return temp_; }
  // A folder of the test's own for what the test keeps (logs): not the user's.
  const std::string& logDir() const { return logs_; }

  // A copy of `program` the user can run, in its own program folder: its path;
  // empty when it cannot be copied.
  std::string copyProgram(const std::string& program);
  // Writes `text` to `relative` under the home, owned by the user.
  bool writeHomeFile(const std::string& relative, const std::string& text) const;

  // HOME, XDG_RUNTIME_DIR, TMPDIR, USER and LOGNAME of the user.
  std::map<std::string, std::string> environment() const;
  // Starts `argv` (argv[0] a path) as the user, with environment() and
  // `extra` on top; its standard error goes to logDir()/`logName`.
  std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv,
                                      const std::map<std::string, std::string>& extra,
                                      const std::string& logName) const;
  // Runs `argv` as the user to its end: its exit code, -1 when it did not end
  // within `timeout` (it is killed then).
  int run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra,
          std::chrono::milliseconds timeout) const;

  // What is in a folder (names, not recursing): to see what a run left.
  static std::vector<std::string> filesIn(const std::string& folder);
  // The processes running the program at `path` (one of the copies).
  static std::vector<pid_t> processesRunning(const std::string& path);

private:
  UnprivilegedUser() = default;
  std::string root_; // the folder holding all of the user's folders
  std::string home_;
  std::string runtime_;
  std::string temp_;
  std::string programs_;
  std::string logs_;
  uid_t uid_ = 0; // the user's ids, when this process switches to them
  gid_t gid_ = 0;
  bool asRoot_ = false; // this process is root and runs the user's programs through setpriv
  std::string name_;
};

} // namespace apptest
