/*
 * Turns a caught exception into one line on standard error and an exit code, wording
 * std::bad_alloc and its derived types as "out of memory".
 */
#include "platform/startup/start_failure.h"

#include <cstdio>
#include <new>

namespace startup {

int reportStartFailure(const char* program, const std::exception& failure) {
  const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
  std::fprintf(stderr, "%s: %s\n", program, outOfMemory ? "out of memory" : failure.what());
  return kExitStartFailure;
}

} // namespace startup
