#pragma once
// Runs a function in a forked child with its own environment and reports how
// the child ended, so each case starts with no private directory made. The
// child ends with exit(), not _exit(): the exit handlers that remove the
// private directory are what these tests watch.

#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace files_test {

// The child's exit status, or -1 when it did not exit normally.
inline int runInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace files_test
