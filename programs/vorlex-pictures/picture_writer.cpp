/*
 * Prepares a folder for the show's pictures, refuses it when unfit, and puts each picture in place
 * by renaming a finished temporary file. Once open() has made and opened the folder, its checks,
 * the clearing of leftovers and the trial write go through the descriptor, as do write() and
 * strays() later, so a path that is moved or replaced meanwhile does not lead them elsewhere. Most
 * failure texts come from errno, so they are built before any cleanup call can change it.
 */
#include "programs/vorlex-pictures/picture_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace photos {
namespace {

namespace fs = std::filesystem;

// The pictures of a whole folder come to well under this; a disk that cannot
// take it is found before any picture is made.
constexpr std::size_t kRoomNeeded = 1 << 20;
// What this program's files in the folder start with while they are written.
constexpr const char* kPartialPrefix = ".vorlex-pictures-";

std::string reason() { return std::strerror(errno); }

std::string slotName(std::int32_t id) { return std::to_string(id) + ".jpg"; }

// A short write goes on where it stopped: when 600 of 1000 bytes are taken, the next call offers
// the other 400.
bool writeAll(int descriptor, const std::uint8_t* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(descriptor, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, and the caller's message would then name some older
      // error.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

// A file made fresh in the folder, with a name no other file has; its name
// in `name`, or -1 with errno set.
int freshFile(int folder, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::uint64_t random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random) return -1;
    // Sixteen hex digits for 64 bits, and the closing null.
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random));
    name = std::string(kPartialPrefix) + suffix;
    const int descriptor =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another draw; other errors would come again. After the last
    // attempt errno is still EEXIST.
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Calls `visit(name)` for each entry of the folder but . and ..
template <class Visit>
void eachEntry(int folder, Visit visit) {
  // Opened anew, not duplicated: a duplicate shares the read position, so a second listing would
  // begin where the first ended. closedir() also closes this descriptor, which must not be the
  // folder's own.
  const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return;
  DIR* entries = fdopendir(copy);
  if (entries == nullptr) {
    ::close(copy);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
  closedir(entries);
}

// Empty when the folder passes. A folder of the runner's with mode 0775 is refused, while root's
// with mode 1777 passes through its sticky bit.
std::string ownerProblem(const struct stat& folder) {
  const uid_t runner = geteuid();
  if (folder.st_uid != runner && folder.st_uid != 0) {
    return "belongs to another user (uid " + std::to_string(folder.st_uid) + "); choose a folder of your own";
  }
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0) {
    char mode[8];
    // The mask drops the file type bits, so 040775 is shown as 0775.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(folder.st_mode & 07777));
    return std::string("may be written by other users (mode ") + mode +
           ", no sticky bit); choose a folder only you may write";
  }
  return {};
}

// Finds out by writing a real file of the full size, which also meets limits such as a quota. The
// file is removed whether or not it fitted.
std::string roomProblem(int folder) {
  std::string name;
  const int probe = freshFile(folder, name);
  if (probe < 0) return "cannot be written: " + reason();
  const std::vector<std::uint8_t> zeros(kRoomNeeded);
  std::string why;
  if (!writeAll(probe, zeros.data(), zeros.size())) why = "has no room for the pictures: " + reason();
  // close() stands first in the condition so that it runs in either case. It can report a write
  // that failed late, but an earlier reason is kept.
  if (::close(probe) != 0 && why.empty()) why = "has no room for the pictures: " + reason();
  unlinkat(folder, name.c_str(), 0);
  return why;
}

// What a stopped run of this program left behind, now or in its older ways.
bool leftBehind(const std::string& name) {
  return name.starts_with(kPartialPrefix) || (name.starts_with(".") && name.ends_with(".jpg.partial"));
}

} // namespace

// The move constructor leaves -1 in the object moved from, so the descriptor is closed once.
OutputFolder::~OutputFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::variant<OutputFolder, std::string> OutputFolder::open(const std::string& path,
                                                           const std::vector<std::int32_t>& ids) {
  std::error_code error;
  // False without an error means that the folder was there already.
  const bool made = fs::create_directories(path, error);
  if (error) {
    std::error_code ignored;
    if (fs::exists(path, ignored) && !fs::is_directory(path, ignored)) return "is not a folder";
    return "cannot be made: " + error.message();
  }
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno == ENOTDIR ? std::string("is not a folder") : "cannot be opened: " + reason();
  // From here the object owns the descriptor, and each early return below closes it.
  OutputFolder folder(descriptor, made);
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return "cannot be looked at: " + reason();
  // Asked before anything is deleted or written, so the entries of a folder refused for its owner
  // or mode stay as they are.
  if (std::string why = ownerProblem(status); !why.empty()) return why;
  // What a run that was stopped part way left behind.
  eachEntry(descriptor, [&](const std::string& name) {
    if (leftBehind(name)) unlinkat(descriptor, name.c_str(), 0);
  });
  for (const std::int32_t id : ids) {
    struct stat slot {};
    const std::string name = slotName(id);
    // Looks at a link itself, not at its target; otherwise the link test below could not succeed.
    // A slot with no file yet is fine.
    if (fstatat(descriptor, name.c_str(), &slot, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return name + " in it cannot be looked at: " + reason();
    }
    if (S_ISLNK(slot.st_mode)) return name + " in it is a symbolic link; remove it, this tool writes no links";
    if (S_ISDIR(slot.st_mode)) return name + " in it is a folder; remove it or choose another folder";
    if (!S_ISREG(slot.st_mode)) return name + " in it is not a regular file; remove it or choose another folder";
  }
  // Asks for the effective user, under whom the files are made, where plain access() would ask for
  // the real one.
  if (faccessat(descriptor, ".", W_OK | X_OK, AT_EACCESS) != 0) return "cannot be written: " + reason();
  if (std::string why = roomProblem(descriptor); !why.empty()) return why;
  // Moved into the variant, which takes over the descriptor.
  return folder;
}

// The file is closed before the rename, so an error that shows only at closing still leaves the
// slot's old picture in place. Each failure past the creation removes the partial file.
std::string OutputFolder::write(std::int32_t id, const std::vector<std::uint8_t>& jpeg) const {
  std::string partial;
  const int out = freshFile(descriptor_, partial);
  if (out < 0) return "cannot be written: " + reason();
  if (!writeAll(out, jpeg.data(), jpeg.size())) {
    const std::string why = "cannot be written: " + reason();
    ::close(out);
    unlinkat(descriptor_, partial.c_str(), 0);
    return why;
  }
  if (::close(out) != 0) {
    const std::string why = "cannot be written: " + reason();
    unlinkat(descriptor_, partial.c_str(), 0);
    return why;
  }
  // Renaming never follows a link: one put there since the folder was looked
  // at is replaced, and the file it points to is left as it is.
  if (renameat(descriptor_, partial.c_str(), descriptor_, slotName(id).c_str()) != 0) {
    const std::string why = "cannot be written: " + reason();
    unlinkat(descriptor_, partial.c_str(), 0);
    return why;
  }
  return {};
}

OutputFolder::Strays OutputFolder::strays(const std::vector<std::int32_t>& ids) const {
  Strays found;
  eachEntry(descriptor_, [&](const std::string& name) {
    // Without the length test ".jpg" would pass, since all_of is true for an empty number.
    if (name.size() <= 4 || !name.ends_with(".jpg")) return;
    const std::string number = name.substr(0, name.size() - 4);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    // Compared as text, so "007.jpg" is a stray even when 7 is one of the ids.
    if (std::any_of(ids.begin(), ids.end(), [&](std::int32_t id) { return std::to_string(id) == number; })) return;
    ++found.count;
    // Byte order, not number order: "10.jpg" comes before "9.jpg".
    if (found.first.empty() || name < found.first) found.first = name;
  });
  return found;
}

} // namespace photos
