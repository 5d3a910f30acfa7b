#include "platform/files/files.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// A directory is fit for private files when it is a real directory (not a
// link), owned by this user, and neither group nor others may write to it.

bool isPrivateDirectory(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> environmentDirectory(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return std::nullopt;
  }
  return std::string(value);
}

std::string tempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

// The process's private directory and the process that made it: a child made
// by fork() inherits the exit handler but must not take its parent's files.
struct PrivateDirectory {
  std::optional<std::string> path;
  pid_t owner = 0;
  bool tried = false;
};

PrivateDirectory& state() {
  static PrivateDirectory directory;
  return directory;
}

void removePrivateDirectory() {
  PrivateDirectory& dir = state();
  if (!dir.path || dir.owner != getpid()) {
    return;
  }
  const int fd = open(dir.path->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (DIR* listing = fdopendir(fd)) {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
          unlinkat(dirfd(listing), entry->d_name, 0);
        }
      }
      closedir(listing);
    } else {
      ::close(fd);
    }
  }
  rmdir(dir.path->c_str());
  dir.path.reset();
}

std::optional<std::string> makeTemporaryDirectory(const std::string& parent) {
  std::string pattern = parent + "/vorlex-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    return std::nullopt;
  }
  return pattern; // mkdtemp makes it 0700
}

} // namespace

std::optional<std::string> privateDirectory() {
  PrivateDirectory& dir = state();
  if (dir.path && dir.owner == getpid()) {
    return dir.path;
  }
  if (dir.tried && dir.owner == getpid()) {
    return std::nullopt;
  }
  dir.tried = true;
  dir.owner = getpid();
  dir.path.reset();
  std::optional<std::string> made;
  if (auto runtime = environmentDirectory("XDG_RUNTIME_DIR"); runtime && isPrivateDirectory(*runtime)) {
    made = makeTemporaryDirectory(*runtime);
  }
  if (!made) {
    made = makeTemporaryDirectory(tempFolder());
  }
  if (!made) {
    return std::nullopt;
  }
  static const bool registered = std::atexit(removePrivateDirectory) == 0;
  (void)registered;
  dir.path = made;
  return dir.path;
}

std::optional<std::string> userRuntimeDirectory() {
  if (auto runtime = environmentDirectory("XDG_RUNTIME_DIR"); runtime && isPrivateDirectory(*runtime)) {
    return runtime;
  }
  const std::string path = tempFolder() + "/vorlex-" + std::to_string(geteuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::nullopt;
  }
  // Someone else may have made it first: use it only if it is ours and private.
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & 077) != 0) {
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> userStateDirectory() {
  std::string base;
  if (auto state = environmentDirectory("XDG_STATE_HOME")) {
    base = *state;
  } else if (auto home = environmentDirectory("HOME"); home && isDirectory(*home)) {
    // The base directory rules make a missing state folder 0700.
    mkdir((*home + "/.local").c_str(), 0700);
    base = *home + "/.local/state";
  } else {
    return std::nullopt;
  }
  mkdir(base.c_str(), 0700);
  const std::string path = base + "/vorlex";
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::nullopt;
  }
  if (!isPrivateDirectory(path)) {
    return std::nullopt;
  }
  return path;
}

} // namespace files
