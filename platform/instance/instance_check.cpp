// The named-instance check: a per-user lock file held for the life of the
// process. flock() locks go with the process, so a crashed or killed holder
// never blocks a later start. The holder also serves the instance socket,
// through which a later start finds its main window; a later start is told
// where that socket is. The lock and the socket live in the user's runtime
// folder, or, where that will not do, in the user's state folder.

#include "platform/base/types.h"
#include "platform/comdll/comdll.h"
#include "platform/comdll/wiring.h"
#include "platform/instance/instance_names.h"
#include "platform/files/files.h"
#include "platform/wm/wiring.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Claims {
  std::mutex mutex;
  std::string scope{comdll::instance::kDefaultScope};
  bool inProcess = false;
  // Lock files this process holds, by path. Their descriptors stay open until
  // the process ends, which is what keeps the locks.
  std::vector<std::string> held;
};

Claims& claims() {
  static auto* c = new Claims;
  return *c;
}

// A scope other than the user's own belongs to one tool's run (its name holds
// the process id), so its lock files go when the process ends instead of
// piling up in the user's runtime folder, one a run. The user's own lock file
// stays: removing it would let two starts hold locks on different files.
void removePrivateLocks() {
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  if (c.scope == comdll::instance::kDefaultScope) return;
  for (const std::string& path : c.held) unlink(path.c_str());
}

enum class Lock { claimed, heldElsewhere, unavailable };

// The lock at `path`; when claimed, `fd` holds it.
Lock claim(const std::string& path, int& fd) {
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    return Lock::unavailable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return Lock::unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    return Lock::claimed;
  }
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? Lock::heldElsewhere : Lock::unavailable;
}

// The folders a claim may be made in, in the order every start tries them, so
// that all starts of the user meet in the first one that is usable. Each is
// only looked for (and made) when the ones before it would not do.
using Place = std::optional<std::string> (*)();
constexpr Place kPlaces[] = {files::userRuntimeDirectory, files::userStateDirectory};

void sayInstanceCheckIsOff() {
  std::fprintf(stderr,
               "%s: the instance check is off: no private folder of this user's own can hold its lock and "
               "socket (XDG_RUNTIME_DIR, the temporary folder and the state folder were tried)\n",
               program_invocation_short_name);
}

} // namespace

// A place is taken when its lock is claimed and its socket served; a place whose
// lock is held by another start is where that start is found. A place where
// either cannot be had (a read-only folder, something planted at a name) is
// passed over, by every start alike.
std::int32_t comDLL1009(const char16_t* identifier, std::int32_t /*reserved*/) {
  if (identifier == nullptr) {
    return 0;
  }
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  if (c.inProcess) {
    return 0;
  }
  const std::string name = base::utf16ToUtf8(identifier);
  const std::string lockName = comdll::instance::lockFileName(c.scope, name);
  const std::string socketName = comdll::instance::socketFileName(c.scope);
  for (const Place where : kPlaces) {
    const std::optional<std::string> found = where();
    if (!found) {
      continue;
    }
    const std::string& place = *found;
    const std::string lockPath = place + "/" + lockName;
    for (const auto& held : c.held) {
      if (held == lockPath) {
        return 0; // this process's own claim
      }
    }
    int fd = -1;
    switch (claim(lockPath, fd)) {
    case Lock::claimed:
      if (wm::device::serveInstanceSocket(place + "/" + socketName)) {
        if (c.held.empty()) std::atexit(removePrivateLocks);
        c.held.push_back(lockPath); // fd stays open on purpose
        return 0;
      }
      close(fd);
      break;
    case Lock::heldElsewhere: wm::device::setInstancePeer(place + "/" + socketName); return 1;
    case Lock::unavailable: break;
    }
  }
  sayInstanceCheckIsOff();
  return 0; // no private place: go on as the first instance
}

namespace comdll::device {

void setInstanceScope(std::string scope) {
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  c.scope = scope.empty() ? std::string(instance::kDefaultScope) : std::move(scope);
}

void keepInstanceClaimsInProcess() {
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  c.inProcess = true;
}

} // namespace comdll::device
