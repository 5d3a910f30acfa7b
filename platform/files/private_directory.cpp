#include "platform/files/files.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <fcntl.h>
#include <sys/file.h>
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
  int lock = -1; // holds the folder's lock while the run lives
  pid_t owner = 0;
  bool tried = false;
};

PrivateDirectory& state() {
  static PrivateDirectory directory;
  return directory;
}

// Removes the files in the folder open as `fd`, then the folder. Only the
// names inside are removed, relative to the descriptor: nothing is followed.
void removeFolder(int fd, const std::string& path) {
  const int listingFd = dup(fd);
  if (listingFd >= 0) {
    if (DIR* listing = fdopendir(listingFd)) {
      while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
          unlinkat(dirfd(listing), entry->d_name, 0);
        }
      }
      closedir(listing);
    } else {
      ::close(listingFd);
    }
  }
  rmdir(path.c_str());
}

void removePrivateDirectory() {
  PrivateDirectory& dir = state();
  if (!dir.path || dir.owner != getpid()) {
    return;
  }
  removeFolder(dir.lock, *dir.path);
  ::close(dir.lock);
  dir.lock = -1;
  dir.path.reset();
}

constexpr std::string_view kPrefix = "vorlex-";
constexpr std::size_t kNameLength = kPrefix.size() + 6; // mkdtemp's XXXXXX

// A run's private folder is locked (flock on the folder itself) for as long
// as the run lives. The folder of a run that was killed is left with its lock
// free: such folders of this user are removed by the next run that makes one
// in the same place. A folder being made is locked before it is used, and one
// removed while it was being made is found so and made again.
void removeStaleFolders(const std::string& parent) {
  const int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (parentFd < 0) {
    return;
  }
  DIR* listing = fdopendir(parentFd);
  if (listing == nullptr) {
    ::close(parentFd);
    return;
  }
  const std::string userFolder = std::string(kPrefix) + std::to_string(geteuid());
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() != kNameLength || name.compare(0, kPrefix.size(), kPrefix) != 0 || name == userFolder) {
      continue;
    }
    const int fd = openat(dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0 &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
      removeFolder(fd, parent + "/" + name);
    }
    ::close(fd);
  }
  closedir(listing);
}

struct MadeFolder {
  std::string path;
  int lock = -1;
};

std::optional<MadeFolder> makeTemporaryDirectory(const std::string& parent) {
  removeStaleFolders(parent);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = parent + "/" + std::string(kPrefix) + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      return std::nullopt; // mkdtemp makes it 0700
    }
    const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      rmdir(pattern.c_str()); // no descriptor left to lock it with: not left behind
      return std::nullopt;
    }
    struct stat st {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
      return MadeFolder{pattern, fd};
    }
    ::close(fd); // another start took it for a stale one: make another
  }
  return std::nullopt;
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
  std::optional<MadeFolder> made;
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
  dir.path = made->path;
  dir.lock = made->lock;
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
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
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
