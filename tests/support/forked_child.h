#pragma once
// Runs a piece of this test program in a child process of its own, so that a
// crash, an exit from deep inside a library, or a change to the process (its
// user, its environment, the resource table) stays there. The child's
// standard error is kept for the parent to read.

#include <chrono>
#include <functional>
#include <string>

namespace forked {

struct ChildResult {
  bool exited = false; // ended by exit(); the code is in `code`
  int code = -1;
  int signal = 0;        // the signal that ended it, 0 when none
  bool timedOut = false; // still running at the limit (then killed)
  std::string standardError;
};

// `body`'s result is the child's exit code; it never returns into the test.
ChildResult runInChild(const std::function<int()>& body, std::chrono::milliseconds limit);

// Exit code a child uses to say that it could not set up what the test needs.
inline constexpr int kCannotSetUp = 77;

// In a child running as root: gives up root for the unprivileged "nobody"
// user, so that file permissions hold for it. True when the child is not root
// or no longer is.
bool dropRootInChild();

// The uid and gid dropRootInChild takes on.
unsigned nobodyUid();
unsigned nobodyGid();

// Whether a sanitizer is built in: timing limits of process tests stretch.
bool sanitizerBuild();

} // namespace forked
