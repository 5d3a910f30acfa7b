#include "platform/base/types.h"
#include "platform/files/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

// Files made by createForWrite, by descriptor, until they are closed: a write
// that fails takes its file away, so nobody reads a part of it as the whole.
struct Written {
  std::string path;
  bool failed = false;
};

struct WrittenFiles {
  std::mutex mutex;
  std::map<int, Written> open;
  std::set<int> errorsTold; // each cause is said once a run
};

WrittenFiles& writtenFiles() {
  static auto* w = new WrittenFiles;
  return *w;
}

void rememberWritten(int fd, const std::string& path) {
  WrittenFiles& w = writtenFiles();
  const std::lock_guard lock(w.mutex);
  w.open[fd] = Written{path, false};
}

// Removes the file being written through `fd` and says why, once for each cause.
void writeFailed(int fd, int error) {
  WrittenFiles& w = writtenFiles();
  const std::lock_guard lock(w.mutex);
  const auto it = w.open.find(fd);
  if (it == w.open.end() || it->second.failed) {
    return;
  }
  it->second.failed = true;
  unlink(it->second.path.c_str());
  if (w.errorsTold.insert(error).second) {
    std::fprintf(stderr, "%s: could not write %s: %s; it is not used\n", program_invocation_short_name,
                 it->second.path.c_str(), std::strerror(error));
  }
}

void forgetWritten(int fd) {
  WrittenFiles& w = writtenFiles();
  const std::lock_guard lock(w.mutex);
  w.open.erase(fd);
}

} // namespace

std::optional<std::string> resolve(const char16_t* name) {
  if (name == nullptr || name[0] == 0) {
    return std::nullopt;
  }
  const std::string text = base::utf16ToUtf8(name);
  if (text.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  if (text.find('/') != std::string::npos) {
    return text; // a path of the host, taken as it stands
  }
  if (text == "." || text == "..") {
    return std::nullopt;
  }
  const auto directory = privateDirectory();
  if (!directory) {
    return std::nullopt;
  }
  return *directory + "/" + text;
}

Hfile createForWrite(const char16_t* name) {
  const auto path = resolve(name);
  if (!path) {
    return {};
  }
  // Made anew so that nobody else's file can be written through this name:
  // what is there already (a link too, which is removed, never followed) is
  // replaced.
  const auto makeNew = [&path] {
    return open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  };
  int fd = makeNew();
  if (fd < 0 && errno == EEXIST) {
    if (unlink(path->c_str()) != 0 && errno != ENOENT) {
      return {};
    }
    fd = makeNew();
  }
  if (fd < 0) {
    return {};
  }
  rememberWritten(fd, *path);
  return Hfile{fd + 1};
}

bool write(Hfile file, const void* data, std::uint32_t count, std::uint32_t* written) {
  if (written != nullptr) {
    *written = 0;
  }
  if (!file || (data == nullptr && count > 0)) {
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(file.value - 1, bytes + done, count - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // A full disk or the file size limit: n == 0 is taken as no space.
      writeFailed(file.value - 1, n < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<std::uint32_t>(n);
  }
  if (written != nullptr) {
    *written = done;
  }
  return done == count;
}

bool close(Hfile file) {
  if (!file) {
    return false;
  }
  forgetWritten(file.value - 1);
  return ::close(file.value - 1) == 0;
}

bool deleteFile(const char16_t* name) {
  const auto path = resolve(name);
  return path && unlink(path->c_str()) == 0;
}

bool exists(const char16_t* name) {
  const auto path = resolve(name);
  struct stat st {};
  return path && lstat(path->c_str(), &st) == 0;
}

std::FILE* wfopen(const char16_t* name, const char16_t* mode) {
  const auto path = resolve(name);
  if (!path || mode == nullptr) {
    return nullptr;
  }
  const std::string m = base::utf16ToUtf8(mode);
  if (m.empty()) {
    return nullptr;
  }
  int flags = O_CLOEXEC | O_NOFOLLOW;
  const bool plus = m.find('+') != std::string::npos;
  switch (m[0]) {
  case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
  case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
  case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
  default: return nullptr;
  }
  const int fd = open(path->c_str(), flags, 0600);
  if (fd < 0) {
    return nullptr;
  }
  std::string streamMode(1, m[0]);
  if (plus) {
    streamMode += '+';
  }
  std::FILE* stream = fdopen(fd, streamMode.c_str());
  if (stream == nullptr) {
    ::close(fd);
  }
  return stream;
}

} // namespace files
