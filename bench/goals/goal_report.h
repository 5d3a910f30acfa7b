#pragma once
// What the benchmark programs share: running the registered benchmarks with a
// reporter that keeps each one's time, and printing the goals measured from
// those times, one line each: "tint pass / memcpy: 1.90x (goal <= 2.5x) ok".

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchgoals {

// Seconds per iteration of each benchmark run, by name: the median over the
// repetitions when there were several.
class Results {
public:
  std::optional<double> seconds(const std::string& name) const;
  void record(const std::string& name, double secondsPerIteration);

private:
  std::map<std::string, double> seconds_;
};

enum class Compare { atMost, below, atLeast };

struct Goal {
  std::string label;
  std::optional<double> value; // nothing when it could not be measured (missed)
  Compare compare = Compare::atMost;
  double limit = 0;
  std::string unit; // "x", " ms"
};

// subject's time over baseline's: how many times slower the subject is.
Goal slowdown(const std::string& label, const Results& results, const std::string& subject,
              const std::string& baseline, double atMost);

// Prints the goal's line; true when it is met.
bool printGoal(const Goal& goal);

// Runs every registered benchmark (repetitions interleaved at random unless the
// command line says otherwise), then prints the goals that `goals` makes from
// the results. The program's exit status: 0 when every goal is met.
int runAndJudge(int argc, char** argv, const std::function<std::vector<Goal>(const Results&)>& goals);

} // namespace benchgoals
