#include "programs/vorlex-pictures/photo_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace photos {
namespace {

namespace fs = std::filesystem;

bool looksLikePicture(const fs::path& path) {
  static constexpr std::array<std::string_view, 9> kEndings{".jpg",  ".jpeg", ".png",  ".tif", ".tiff",
                                                            ".webp", ".gif",  ".heic", ".avif"};
  std::string ending = path.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end();
}

void addFolder(const fs::path& folder, PhotoFiles& found) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    found.problems.push_back(folder.string() + ": " + error.message());
    return;
  }
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") || !looksLikePicture(entry.path()) || !entry.is_regular_file(error)) continue;
    found.paths.push_back(entry.path().string());
  }
}

} // namespace

PhotoFiles findPhotoFiles(const std::vector<std::string>& inputs) {
  PhotoFiles found;
  for (const std::string& input : inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    if (fs::is_directory(status)) {
      addFolder(input, found);
    } else if (fs::exists(status)) {
      found.paths.push_back(input);
    } else {
      found.problems.push_back(input + ": no such file or folder");
    }
  }
  std::sort(found.paths.begin(), found.paths.end());
  found.paths.erase(std::unique(found.paths.begin(), found.paths.end()), found.paths.end());
  return found;
}

} // namespace photos
