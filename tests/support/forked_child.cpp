/*
 * Forks, runs the given function in the child and polls from the parent until the child ends or
 * the limit passes. The child's standard error goes to a temporary file, which the parent reads
 * back and unlinks once the child has been reaped. The other functions serve code that runs in
 * such a child, or tests that must know its user or the kind of build.
 */
#include "tests/support/forked_child.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace forked {

ChildResult runInChild(const std::function<int()>& body, std::chrono::milliseconds limit) {
  ChildResult result;
  std::string path = (std::filesystem::temp_directory_path() / "vorlex-fault-stderr-XXXXXX").string();
  const int log = mkstemp(path.data());
  if (log < 0) return result;
  // Output still buffered at the fork would be copied into the child and written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(log, STDERR_FILENO);
    close(log);
    const int code = body();
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors inherited from the parent, and the
    // stdio flush with them, hence the flush above.
    _exit(code);
  }
  close(log);
  if (pid > 0) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= until) {
        result.timedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a timeout the status would only tell of the SIGKILL sent above, so exited, code and
    // signal keep their defaults.
    if (!result.timedOut) {
      result.exited = WIFEXITED(status);
      result.code = result.exited ? WEXITSTATUS(status) : -1;
      result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  result.standardError = text.str();
  unlink(path.c_str());
  return result;
}

unsigned nobodyUid() {
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

unsigned nobodyGid() {
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_gid : 65534;
}

bool dropRootInChild() {
  if (geteuid() != 0) return true;
  const gid_t gid = nobodyGid();
  // The order matters: once setuid has given up root, the process may no longer change its groups
  // or its gid.
  return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(nobodyUid()) == 0 && geteuid() != 0;
}

bool sanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

} // namespace forked
