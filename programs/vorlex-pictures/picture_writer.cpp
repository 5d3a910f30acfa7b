#include "programs/vorlex-pictures/picture_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace photos {

namespace fs = std::filesystem;

std::string prepareFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error.message();
  if (!fs::is_directory(folder, error)) return "not a folder";
  return {};
}

std::string writePicture(const std::string& folder, std::int32_t id, const std::vector<std::uint8_t>& jpeg) {
  const fs::path target = fs::path(folder) / (std::to_string(id) + ".jpg");
  const fs::path partial = fs::path(folder) / ("." + std::to_string(id) + ".jpg.partial");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      return "cannot be written";
    }
  }
  std::error_code error;
  fs::rename(partial, target, error);
  if (error) {
    fs::remove(partial, error);
    return "cannot be written: " + error.message();
  }
  return {};
}

} // namespace photos
