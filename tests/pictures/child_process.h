#pragma once
// Runs code or a program in a child process and collects how it ended and what
// it wrote.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fixture {

struct ChildRun {
  int status = -1; // the exit status; -1 when the child did not exit normally
  std::string out;
  std::string err;
};

inline std::string drain(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

// Runs body() in a forked child whose stdout and stderr are collected; the
// child exits 0 if body returns. Both streams are drained before waiting, so
// the child must not fill a pipe's buffer with the other one unread.
template <class Body>
ChildRun runInChild(Body body) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    return {};
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    body();
    std::fflush(nullptr);
    std::_Exit(0);
  }
  close(out[1]);
  close(err[1]);
  ChildRun run;
  run.out = drain(out[0]);
  run.err = drain(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs a program with its arguments.
inline ChildRun runProgram(std::vector<std::string> argv) {
  return runInChild([&argv] {
    std::vector<char*> args;
    for (std::string& a : argv) {
      args.push_back(a.data());
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::perror("execv");
    std::_Exit(127);
  });
}

} // namespace fixture
