#pragma once
// Where the tests keep what they make. A ctest run names a folder of its own
// in $VORLEX_TEST_ROOT (emptied when the run starts and removed when it ends,
// so even what a test killed by its timeout left goes); run by hand, a test
// program uses the temporary folder.
//
// Every test program also makes a folder of its own in that root when it
// starts (in /tmp when a user without privileges could not reach the root),
// and points TMPDIR (open to all, as /tmp) and XDG_RUNTIME_DIR into it, so that the programs
// it runs and the device in its own process keep their files, locks and
// sockets there; the folder goes when the program ends normally.

#include <string>

namespace apptest {

// The folder of the run ($VORLEX_TEST_ROOT), else $TMPDIR, else /tmp; made
// when it is missing.
std::string testRunRoot();

// The run's folder when any user can pass through it and everything above it
// (for what a user without privileges must reach), else /tmp.
std::string sharedTestRunRoot();

} // namespace apptest
