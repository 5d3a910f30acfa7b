/*
 * Turns the inputs into a sorted list of photo paths and a list of problems, and separately opens
 * one path as a checked descriptor. Listing opens no photo: a path given directly is taken if
 * something exists there, whatever it is, so the strict checks wait until openPhotoFile. Failures
 * come back as text, and the descriptor belongs to the PhotoFile that carries it.
 */
#include "programs/vorlex-pictures/photo_files.h"

#include "programs/vorlex-pictures/shown_name.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace photos {
namespace {

namespace fs = std::filesystem;

bool looksLikePicture(const fs::path& path) {
  static constexpr std::array<std::string_view, 9> kEndings{".jpg",  ".jpeg", ".png",  ".tif", ".tiff",
                                                            ".webp", ".gif",  ".heic", ".avif"};
  // Lowered before the comparison, so IMG_1.JPG matches .jpg; the unsigned char matters because
  // tolower is undefined for negative values.
  std::string ending = path.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end();
}

void addFolder(const fs::path& folder, PhotoFiles& found) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    found.problems.push_back(shownName(folder.string()) + ": " + error.message());
    return;
  }
  std::size_t others = 0;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    // Hidden files and other endings are skipped silently; only entries named like photos can
    // reach the count of others.
    if (name.starts_with(".") || !looksLikePicture(entry.path())) continue;
    // Links, pipes and devices are passed over: a photo is read from a file of its own.
    if (entry.is_regular_file(error) && !entry.is_symlink(error)) {
      found.paths.push_back(entry.path().string());
    } else {
      ++others;
    }
  }
  if (others > 0) {
    found.problems.push_back(shownName(folder.string()) + ": " + std::to_string(others) +
                             (others == 1 ? " entry named like a photo is" : " entries named like photos are") +
                             " not a regular file (a link, a folder, a pipe or a device); passed over");
  }
}

std::string whatItIs(mode_t mode) {
  if (S_ISLNK(mode)) return "is a symbolic link; name the photo it points to";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a photo";
  if (S_ISFIFO(mode)) return "is a pipe, not a photo";
  if (S_ISSOCK(mode)) return "is a socket, not a photo";
  if (S_ISDIR(mode)) return "is a folder";
  return "is not a regular file";
}

// Files on these filesystems can report themselves as regular, so the mode alone does not tell
// them from photos; the filesystem's type does.
bool ofTheKernel(int descriptor) {
  struct statfs system {};
  if (fstatfs(descriptor, &system) != 0) return false;
  const auto type = static_cast<unsigned long>(system.f_type);
  return type == PROC_SUPER_MAGIC || type == SYSFS_MAGIC || type == DEBUGFS_MAGIC || type == TRACEFS_MAGIC ||
         type == SECURITYFS_MAGIC || type == CGROUP2_SUPER_MAGIC;
}

} // namespace

PhotoFiles findPhotoFiles(const std::vector<std::string>& inputs) {
  PhotoFiles found;
  for (const std::string& input : inputs) {
    std::error_code error;
    // This follows links, so a link to a folder is listed like the folder; symlink_status below
    // does not, so a dangling link is kept as a path and explained when opened.
    const fs::file_status status = fs::status(input, error);
    if (fs::is_directory(status)) {
      addFolder(input, found);
    } else if (fs::exists(fs::symlink_status(input, error))) {
      found.paths.push_back(input); // what it is, the opening says
    } else {
      found.problems.push_back(shownName(input) + ": no such file or folder");
    }
  }
  // unique drops only neighbours, so the sort must come first. Paths are compared as text.
  std::sort(found.paths.begin(), found.paths.end());
  found.paths.erase(std::unique(found.paths.begin(), found.paths.end()), found.paths.end());
  return found;
}

PhotoFile::~PhotoFile() {
  // A moved-from PhotoFile holds -1, so a descriptor is closed once, by its last holder.
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::variant<PhotoFile, std::string> openPhotoFile(const std::string& path) {
  // Looked at before it is opened, so that a device or a pipe is never opened
  // at all; then opened without following a link and looked at again, so that
  // what is read is the file that was looked at.
  struct stat before {};
  if (lstat(path.c_str(), &before) != 0) {
    return errno == ENOENT ? std::string("no such file or folder") : std::string(std::strerror(errno));
  }
  if (!S_ISREG(before.st_mode)) return whatItIs(before.st_mode);
  // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the file's place since
  // lstat; O_NOFOLLOW makes a link put there fail with ELOOP.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return errno == ELOOP ? whatItIs(S_IFLNK) : std::string(std::strerror(errno));
  // Owned from here on, so each early return below closes the descriptor.
  PhotoFile file(descriptor);
  struct stat opened {};
  if (fstat(descriptor, &opened) != 0) return std::string(std::strerror(errno));
  if (!S_ISREG(opened.st_mode)) return whatItIs(opened.st_mode);
  // Device and inode together identify a file, so a replacement under the same name is noticed.
  if (opened.st_dev != before.st_dev || opened.st_ino != before.st_ino) return "changed while it was being opened";
  // Asked before the size, since many files in /proc report a size of 0 and would be called empty.
  if (ofTheKernel(descriptor)) return "is a file of the kernel's (/proc, /sys), not a photo";
  if (opened.st_size == 0) return "is empty";
  return file;
}

} // namespace photos
