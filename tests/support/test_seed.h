#pragma once
// The seed of a test's random choices: $VORLEX_TEST_SEED when it is set (to
// repeat a run), else a fresh one. Either way it is printed with the line that
// repeats the run, so a failure can be had again.

namespace apptest {

unsigned testSeed();

} // namespace apptest
