#pragma once
// The device's side of the instance check.

#include <string>

namespace comdll::device {

// Names the scope that instance claims are made in. The saver uses the default
// (per user); a tool that must neither see nor block a running saver gives a
// scope of its own before the system starts.
void setInstanceScope(std::string scope);

} // namespace comdll::device
