// The named-instance check: a per-user lock file held for the life of the
// process. flock() locks go with the process, so a crashed or killed holder
// never blocks a later start. The holder also serves the instance socket,
// through which a later start finds its main window; a later start is told
// where that socket is.

#include "platform/base/types.h"
#include "platform/comdll/comdll.h"
#include "platform/comdll/device.h"
#include "platform/instance/instance_names.h"
#include "platform/files/files.h"
#include "platform/wm/device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Claims {
  std::mutex mutex;
  std::string scope{comdll::instance::kDefaultScope};
  // Lock files this process holds, by name. Their descriptors stay open until
  // the process ends, which is what keeps the locks.
  std::vector<std::string> held;
};

Claims& claims() {
  static auto* c = new Claims;
  return *c;
}

enum class Lock { claimed, heldElsewhere, unavailable };

Lock claim(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    return Lock::unavailable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return Lock::unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    return Lock::claimed; // fd stays open on purpose
  }
  const int error = errno;
  close(fd);
  return error == EWOULDBLOCK ? Lock::heldElsewhere : Lock::unavailable;
}

} // namespace

std::int32_t comDLL1009(const char16_t* identifier, std::int32_t /*reserved*/) {
  if (identifier == nullptr) {
    return 0;
  }
  const auto directory = files::userRuntimeDirectory();
  if (!directory) {
    return 0; // no private place: go on as the first instance
  }
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  const std::string lockName = comdll::instance::lockFileName(c.scope, dev::utf16ToUtf8(identifier));
  const std::string socketPath = *directory + "/" + comdll::instance::socketFileName(c.scope);
  for (const auto& held : c.held) {
    if (held == *directory + "/" + lockName) {
      return 0; // this process's own claim
    }
  }
  switch (claim(*directory + "/" + lockName)) {
  case Lock::claimed:
    c.held.push_back(*directory + "/" + lockName);
    wm::device::serveInstanceSocket(socketPath);
    return 0;
  case Lock::heldElsewhere:
    wm::device::setInstancePeer(socketPath);
    return 1;
  case Lock::unavailable:
    return 0;
  }
  return 0;
}

namespace comdll::device {

void setInstanceScope(std::string scope) {
  Claims& c = claims();
  const std::lock_guard lock(c.mutex);
  c.scope = scope.empty() ? std::string(instance::kDefaultScope) : std::move(scope);
}

} // namespace comdll::device
