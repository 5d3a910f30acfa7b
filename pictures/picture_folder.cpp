#include "pictures/picture_folder.h"

#include "common/system_facts.h"
#include "pictures/picture_catalogue.h"
#include "show/picture_slots.h"
#include "pictures/picture_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace picture_folder {
namespace {

// Closes a descriptor when it goes.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

private:
  int fd_;
};

std::string fileName(std::int32_t id) { return std::to_string(id) + ".jpg"; }

// The id of a file named <digits>.jpg; nothing for any other name.
std::optional<std::int32_t> idOfName(const std::string& name) {
  constexpr std::string_view kExtension = ".jpg";
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) return std::nullopt;
  const std::string_view digits(name.data(), name.size() - kExtension.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return id;
}

struct FileRead {
  std::vector<std::uint8_t> bytes;
  std::string fault; // empty when read
  bool missing = false;
};

// Reads <folder>/<name> when it is a regular file, not a link, of at most
// kMaxPictureBytes.
FileRead readSlotFile(int folder, const std::string& name) {
  FileRead read;
  const Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) {
      read.missing = true;
    } else if (errno == ELOOP) {
      read.fault = "a link, which is not followed";
    } else {
      read.fault = std::string("cannot be opened: ") + std::strerror(errno);
    }
    return read;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    read.fault = "not a regular file";
    return read;
  }
  if (status.st_size > static_cast<off_t>(kMaxPictureBytes)) {
    read.fault = "larger than " + std::to_string(kMaxPictureBytes / (1024 * 1024)) + " MiB";
    return read;
  }
  // Room for the size the file says and one byte more, to see it end; a file
  // that grows meanwhile is read on up to the limit.
  read.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t used = 0;
  while (used <= kMaxPictureBytes) {
    if (used == read.bytes.size()) read.bytes.resize(std::min(read.bytes.size() * 2, kMaxPictureBytes + 1));
    const ssize_t got = ::read(file.get(), read.bytes.data() + used, read.bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.fault = std::string("cannot be read: ") + std::strerror(errno);
      return read;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > kMaxPictureBytes) {
    read.fault = "larger than " + std::to_string(kMaxPictureBytes / (1024 * 1024)) + " MiB";
    return read;
  }
  read.bytes.resize(used);
  return read;
}

// Notes the numbered pictures of the folder that no slot takes.
void noteOthers(int folder, const std::string& shownName, FolderPictures& pictures) {
  const int copy = ::dup(folder);
  if (copy < 0) return;
  DIR* entries = ::fdopendir(copy);
  if (entries == nullptr) {
    ::close(copy);
    return;
  }
  std::vector<std::pair<std::int32_t, std::string>> others;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    const auto id = idOfName(name);
    if (!id || (isPictureSlot(*id) && name == fileName(*id))) continue;
    const std::string why = isPictureSlot(*id) ? "not the name the show looks for (" + fileName(*id) + ")"
                            : findCataloguePicture(*id) != nullptr
                                ? "a frame of a run or the title, which stay the show's own"
                                : "the show has no picture " + std::to_string(*id);
    others.emplace_back(*id, shownName + "/" + name + ": " + why + "; ignored");
  }
  ::closedir(entries);
  std::sort(others.begin(), others.end());
  for (auto& other : others) pictures.notes.push_back(std::move(other.second));
}

// The folder a name stands for: the folder itself, or the one that holds the
// file it names (a settings panel's Browse… picks a file, not a folder).
std::string folderOfName(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return name;
  const std::string parent = std::filesystem::path(name).parent_path();
  return parent.empty() ? "." : parent;
}

} // namespace

FolderPictures readPictureFolder(const std::string& name) {
  FolderPictures pictures;
  const std::string folderName = folderOfName(name);
  const Descriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    pictures.notes.push_back(folderName + ": not a folder that can be read (" + std::strerror(errno) +
                             "); the show's own pictures are shown");
    return pictures;
  }
  bool anyPicture = false;
  for (const std::int32_t id : kPictureSlots) {
    const CataloguePicture* picture = findCataloguePicture(id);
    if (picture == nullptr) continue;
    const std::string slotName = fileName(id);
    FileRead read = readSlotFile(folder.get(), slotName);
    std::string why = read.fault;
    if (read.missing) continue;
    anyPicture = true;
    if (why.empty()) why = picture_check::checkPicture(read.bytes, picture->width, picture->height);
    if (!why.empty()) {
      pictures.notes.push_back(folderName + "/" + slotName + ": " + why + "; the show's own picture " +
                               std::to_string(id) + " is shown instead");
      continue;
    }
    pictures.standIns.push_back({kPictureResourceType, 0, id, std::move(read.bytes)});
  }
  if (!anyPicture) {
    // Most likely a folder of photos: one line says what the folder should hold
    // and how to make it, rather than one for every photo.
    pictures.notes.push_back(folderName + ": holds none of the show's pictures (<id>.jpg, such as " +
                             fileName(kPictureSlots.front()) +
                             "); make a folder of them from photos with \"vorlex-pictures PHOTOS --into "
                             "FOLDER\"; the show's own pictures are shown");
    return pictures;
  }
  noteOthers(folder.get(), folderName, pictures);
  return pictures;
}

void usePictureFolder(const char* program, const std::optional<std::string>& option) {
  // An empty name is none: a settings field left blank.
  std::optional<std::string> folder = option && !option->empty() ? option : std::nullopt;
  if (!option) {
    const char* setting = std::getenv("VORLEX_PICTURES");
    if (setting != nullptr && *setting != '\0') folder = setting;
  }
  if (!folder) return;
  FolderPictures pictures = readPictureFolder(*folder);
  for (const std::string& note : pictures.notes) std::fprintf(stderr, "%s: %s\n", program, note.c_str());
  res::installStandIns(std::move(pictures.standIns));
}

} // namespace picture_folder
