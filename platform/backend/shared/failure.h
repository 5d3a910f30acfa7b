#pragma once
// How every backend factory says why it could not make its backend: one line,
// kept for the caller when it asked (`failure` given), else written to
// standard error.

#include <string>

namespace backend {

// `line` is the reason without the program's prefix; it gets "vorlex: ".
void reportFailure(std::string* failure, const std::string& line);

} // namespace backend
