/*
 * Runs programs as child processes, sends their output to files in a scratch folder and reads
 * those files back once the child has ended. runProgram goes through the shell; runMeasured forks
 * and executes the program directly, so that limits bind the child alone and wait4 can report its
 * memory. Numbered file names keep successive runs apart.
 */
#include "tests/photos/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace phototest {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string quoted(const std::string& text) {
  std::string result = "'";
  // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

Run runProgram(const std::string& commandLine, const std::string& scratch) {
  static int runs = 0;
  const std::string stem = scratch + "/run-" + std::to_string(++runs);
  // The braces make the redirections cover every command in the line, background ones included.
  const std::string command = "export XDG_RUNTIME_DIR=" + quoted(scratch) + " TMPDIR=" + quoted(scratch) + "; { " +
                              commandLine + "; } >" + quoted(stem + ".out") + " 2>" + quoted(stem + ".err");
  const int status = std::system(command.c_str());
  Run run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = contents(stem + ".out");
  run.err = contents(stem + ".err");
  return run;
}

} // namespace phototest

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace phototest {

MeasuredRun runMeasured(const std::vector<std::string>& argv, const std::string& scratch, double timeout,
                        unsigned long long addressSpaceLimit, unsigned long long fileSizeLimit) {
  static int runs = 0;
  const std::string stem = scratch + "/measured-" + std::to_string(++runs);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open((stem + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open((stem + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Set in the child before execv, which keeps limits, so the test process stays unlimited.
    const rlimit limit{addressSpaceLimit, addressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
    if (fileSizeLimit > 0) {
      const rlimit files{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &files);
      signal(SIGXFSZ, SIG_IGN); // a write past the limit fails rather than ending the program
    }
    setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    setenv("TMPDIR", scratch.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv must begin with the program's path.
    execv(args[0], args.data());
    // Reached only if execv fails; _exit skips the exit handlers copied from the test process.
    _exit(127);
  }
  MeasuredRun run;
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Killed once, then polled until reaped, so status and usage are filled in either way.
    if (elapsed > timeout && !run.killed) {
      kill(child, SIGKILL);
      run.killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Linux counts ru_maxrss in kilobytes: 51200 gives 50.
  run.peakMegabytes = usage.ru_maxrss / 1024;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = contents(stem + ".out");
  run.err = contents(stem + ".err");
  return run;
}

} // namespace phototest
