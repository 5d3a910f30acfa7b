/*
 * Takes the seed from the environment or from the system's random source, and prints it.
 */
#include "tests/support/test_seed.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace apptest {

unsigned testSeed() {
  unsigned seed = 0;
  if (const char* given = std::getenv("VORLEX_TEST_SEED"); given != nullptr && *given != '\0') {
    // Text that does not start with a number gives seed 0.
    seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  } else {
    seed = std::random_device{}();
  }
  std::printf("random choices from seed %u (VORLEX_TEST_SEED=%u repeats them)\n", seed, seed);
  // Flushed at once, so that a crash later in the test cannot lose the line.
  std::fflush(stdout);
  return seed;
}

} // namespace apptest
