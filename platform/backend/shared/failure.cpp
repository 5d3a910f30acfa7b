/*
 * Hands the prefixed line to the caller's string, replacing its contents, or prints it.
 */
#include "platform/backend/shared/failure.h"

#include <cstdio>

namespace backend {

void reportFailure(std::string* failure, const std::string& line) {
  if (failure) {
    *failure = "vorlex: " + line;
  } else {
    std::fprintf(stderr, "vorlex: %s\n", line.c_str());
  }
}

} // namespace backend
