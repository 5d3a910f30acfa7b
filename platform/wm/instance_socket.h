#pragma once
// The instance socket: the running instance answers another start of the same
// user, over a Unix socket in the user's private runtime place. One request
// line, one answer line:
//   "find <class>"    -> "yes" when a top-level window of that class exists
//   "forward <class>" -> "yes" once the window is being brought forward
// and "no" otherwise. Either side checks that the other runs as the same user
// and gives up after a second.

#include <string>
#include <sys/types.h>

namespace wm::detail {

enum class Reply { yes, no, unreachable };

Reply askInstance(const std::string& path, const std::string& request);

// Serves `path` on a thread of its own until the process ends, answering only
// peers that run as `allowedUid`. A stale socket file at `path` is replaced;
// the file is removed when the process ends. False when it cannot be served.
bool serveInstance(const std::string& path, uid_t allowedUid);

} // namespace wm::detail
