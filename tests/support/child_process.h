#pragma once
// A program run as a child process for the process tests, with an environment
// of its own and its standard error kept in a file.

#include "tests/support/temporary_folder.h"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class ChildProcess {
public:
  // Starts `program` with `arguments`; `environment` replaces the inherited
  // variables of the same names. Standard input is the null device.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& stderrPath);
  // Kills a child still running, and what it started that is still in its
  // process group (each child leads a group of its own).
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void signal(int number) const;

  // The exit code once the child has ended within `timeout` (128 + n for a
  // death by signal n), nothing while it still runs.
  std::optional<int> waitFor(std::chrono::milliseconds timeout);
  std::string standardError() const;

private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stderrPath_;
};

} // namespace apptest
