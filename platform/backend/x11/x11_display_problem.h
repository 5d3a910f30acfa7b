#pragma once
// Why an X display cannot be used, in words for the person who named it:
// nothing listens there, or the server refuses us.

#include <string>

namespace backend::x11 {

// Why the X display `name` cannot be opened; empty when it can.
std::string displayProblem(const std::string& name);

} // namespace backend::x11
