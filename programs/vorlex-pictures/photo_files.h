#pragma once
// The photos the command line names: each file as given, and for each folder
// the files in it (not in its subfolders) whose names end like a picture's;
// and a photo file opened for reading, which is only ever a regular file of
// its own (not a link, a device, a pipe or a file of the kernel's).

#include <string>
#include <variant>
#include <vector>

namespace photos {

struct PhotoFiles {
  std::vector<std::string> paths;    // sorted, each once
  std::vector<std::string> problems; // "<input>: <why>", the input shown escaped
};

PhotoFiles findPhotoFiles(const std::vector<std::string>& inputs);

// A regular file opened for reading; closed when it goes.
class PhotoFile {
public:
  explicit PhotoFile(int descriptor) : descriptor_(descriptor) {}
  PhotoFile(PhotoFile&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
  PhotoFile& operator=(PhotoFile&&) = delete;
  PhotoFile(const PhotoFile&) = delete;
  PhotoFile& operator=(const PhotoFile&) = delete;
  ~PhotoFile();
  int descriptor() const { return descriptor_; }

private:
  int descriptor_;
};

// The file at `path`, or why it is not read: what it is when it is not a
// regular file, or the reason from the call that failed.
std::variant<PhotoFile, std::string> openPhotoFile(const std::string& path);

} // namespace photos
