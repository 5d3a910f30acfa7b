/*
 * Runs the registered benchmarks, keeps one time for each and turns those times into an exit
 * status. runAndJudge completes the command line, then hands the library a KeepingReporter, which
 * writes into a Results while the table is printed. Only after the run does the caller's function
 * build its goals from that Results, and printGoal prints and judges each. A benchmark that failed
 * or did not run leaves no time, so a goal that slowdown builds on it counts as missed.
 */
#include "bench/goals/goal_report.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace benchgoals {
namespace {

// The console's table as usual, and each benchmark's time kept: the median
// aggregate when the benchmark was repeated, else its one run.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
  KeepingReporter(Results& results, OutputOptions options) : ConsoleReporter(options), results_(results) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Leaves out failed runs and keeps the division below from a zero count.
      if (run.error_occurred || run.iterations <= 0) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) {
        // The key is the function's name without its arguments, so variants of one function share
        // an entry and the last one reported stays.
        results_.record(run.run_name.function_name,
                        run.real_accumulated_time / static_cast<double>(run.iterations));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

private:
  // Borrowed: the Results must outlive the reporter.
  Results& results_;
};

const char* compareText(Compare compare) {
  switch (compare) {
  case Compare::atMost: return "<=";
  case Compare::below: return "<";
  case Compare::atLeast: return ">=";
  }
  return "?";
}

bool met(const Goal& goal) {
  // No value means missed, whatever the limit.
  if (!goal.value) return false;
  switch (goal.compare) {
  case Compare::atMost: return *goal.value <= goal.limit;
  case Compare::below: return *goal.value < goal.limit;
  case Compare::atLeast: return *goal.value >= goal.limit;
  }
  return false;
}

bool hasFlag(int argc, char** argv, const char* prefix) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
  }
  return false;
}

} // namespace

std::optional<double> Results::seconds(const std::string& name) const {
  const auto it = seconds_.find(name);
  if (it == seconds_.end()) return std::nullopt;
  return it->second;
}

void Results::record(const std::string& name, double secondsPerIteration) { seconds_[name] = secondsPerIteration; }

Goal slowdown(const std::string& label, const Results& results, const std::string& subject,
              const std::string& baseline, double atMost) {
  Goal goal{label, std::nullopt, Compare::atMost, atMost, "x"};
  const auto s = results.seconds(subject);
  const auto b = results.seconds(baseline);
  // A zero baseline stays unmeasured instead of being divided by; 3.8 ms over 2 ms gives 1.9.
  if (s && b && *b > 0) goal.value = *s / *b;
  return goal;
}

bool printGoal(const Goal& goal) {
  const bool ok = met(goal);
  const char* separator = goal.unit == "x" ? "" : " ";
  if (goal.value) {
    std::printf("%s: %.3g%s%s (goal %s %g%s%s) %s\n", goal.label.c_str(), *goal.value, separator,
                goal.unit.c_str(), compareText(goal.compare), goal.limit, separator, goal.unit.c_str(),
                ok ? "ok" : "MISSED");
  } else {
    std::printf("%s: not measured (goal %s %g%s%s) MISSED\n", goal.label.c_str(), compareText(goal.compare),
                goal.limit, separator, goal.unit.c_str());
  }
  return ok;
}

int runAndJudge(int argc, char** argv, const std::function<std::vector<Goal>(const Results&)>& goals) {
  // Repeated, and the repetitions of the benchmarks compared with each other
  // interleaved, so that a busy moment of the machine falls on both sides.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_display_aggregates_only=true";
  // A flag from the command line wins: --benchmark_repetitions=3 matches the prefix, so the 9 is
  // not added.
  if (!hasFlag(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions.data());
  if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
  if (!hasFlag(argc, argv, "--benchmark_display_aggregates_only")) args.push_back(aggregates.data());
  // Counted before the closing null is added, since argc leaves it out.
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  // Initialize has removed the flags it knows and lowered count; an argument still left ends the
  // program with 2 before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

  Results results;
  // In colour only on a terminal.
  const auto options = isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular;
  KeepingReporter reporter(results, options);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);

  bool all = true;
  // printGoal stands left of && so that a miss cannot skip the lines of later goals. An empty list
  // of goals gives 0.
  for (const Goal& goal : goals(results)) all = printGoal(goal) && all;
  return all ? 0 : 1;
}

} // namespace benchgoals
