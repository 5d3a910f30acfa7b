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
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

Run runProgram(const std::string& commandLine, const std::string& scratch) {
  static int runs = 0;
  const std::string stem = scratch + "/run-" + std::to_string(++runs);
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
