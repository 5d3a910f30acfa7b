#pragma once
// Writing the show's pictures into the folder the programs read, and nowhere
// else: the folder is held open by a descriptor, every picture goes into a
// file made fresh inside it (exclusive create, no link followed) and is then
// renamed over its slot's name.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace photos {

class OutputFolder {
public:
  OutputFolder(OutputFolder&& other) noexcept : descriptor_(other.descriptor_), made_(other.made_) {
    other.descriptor_ = -1;
  }
  OutputFolder& operator=(OutputFolder&&) = delete;
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  ~OutputFolder();

  // Makes the folder (and the folders above it) when missing, and opens it
  // once it is fit to write the slots `ids` into: a folder of the runner's own
  // (or root's) that no other user may write, unless the sticky bit keeps
  // their hands off the runner's files; no slot's name a link, a folder or
  // anything but a file; room for a picture of each slot on its disk. Else
  // why not, with the reason from the call that failed.
  static std::variant<OutputFolder, std::string> open(const std::string& path,
                                                      const std::vector<std::int32_t>& ids);

  // The folder was not there before open() made it.
  bool made() const { return made_; }

  // Writes <id>.jpg whole or not at all. Empty when written, else why not.
  std::string write(std::int32_t id, const std::vector<std::uint8_t>& jpeg) const;

  // How many files of the folder are named like the show's pictures
  // (<number>.jpg) but are not one of `ids`, and the first of them by name.
  struct Strays {
    std::size_t count = 0;
    std::string first;
  };
  Strays strays(const std::vector<std::int32_t>& ids) const;

private:
  OutputFolder(int descriptor, bool made) : descriptor_(descriptor), made_(made) {}
  int descriptor_;
  bool made_;
};

} // namespace photos
