#pragma once
// The device's side of the instance check.

#include <string>

namespace comdll::device {

// Names the scope that instance claims are made in. The saver uses the default
// (per user); a tool that must neither see nor block a running saver gives a
// scope of its own run (with its process id in it) before the system starts,
// and the lock files of such a scope are removed when the process ends.
void setInstanceScope(std::string scope);

// Claims made from now on are this process's alone: every claim succeeds, no
// other start ever sees one, and no lock or socket file is made. For a program
// that runs once per use (a saver host's program, a render tool), which must
// neither block nor be found by a running saver, and must leave nothing behind.
void keepInstanceClaimsInProcess();

} // namespace comdll::device
