#pragma once
// Runs a program of the build through the shell, in a scratch folder of the
// test's own, and keeps what it wrote to standard output and standard error.

#include <string>
#include <vector>

namespace phototest {

struct Run {
  int code = -1; // the exit code; -1 when it did not exit
  std::string out;
  std::string err;
};

// `commandLine` is handed to the shell as it stands; the scratch folder is the
// runtime and temporary folder of the run.
Run runProgram(const std::string& commandLine, const std::string& scratch);

// Quoted for the shell.
std::string quoted(const std::string& text);

} // namespace phototest

namespace phototest {

// A run of a program with its address space capped, timed, with its peak
// memory; killed when it outlives `timeout` seconds. With `fileSizeLimit`
// its files can grow no larger (a write past it fails, as on a full disk).
struct MeasuredRun {
  int code = -1;       // the exit code; -1 when it did not exit
  bool killed = false; // outlived its time
  std::string out;
  std::string err;
  double seconds = 0;
  long peakMegabytes = 0;
};

MeasuredRun runMeasured(const std::vector<std::string>& argv, const std::string& scratch, double timeout,
                        unsigned long long addressSpaceLimit, unsigned long long fileSizeLimit = 0);

} // namespace phototest
