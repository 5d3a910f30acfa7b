/*
 * Loads the catalogue's pictures from a folder and gathers faults instead of stopping at the
 * first, so that one run names every unfit file. readArtFolder goes from the catalogue to the
 * files; checkForStrays then goes from the files back to the catalogue. Each catalogue entry ends
 * up as either a picture or a fault, so the set is complete only when there are no faults.
 */
#include "tools/respack/art_folder.h"

#include "common/system_facts.h"
#include "pictures/picture_catalogue.h"
#include "pictures/picture_check.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace respack {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

// The id of a file named <digits>.jpg; nothing for any other name.
std::optional<std::int32_t> pictureIdOf(const fs::path& path) {
  // The case counts: 12.JPG is not taken for a picture.
  if (path.extension() != ".jpg") {
    return std::nullopt;
  }
  const std::string stem = path.stem().string();
  std::int32_t id = 0;
  // For "12a" this reads 12 and leaves `end` before the "a", which the next test refuses.
  const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
  if (error != std::errc{} || end != stem.data() + stem.size() || stem.empty()) {
    return std::nullopt;
  }
  return id;
}

void checkForStrays(const fs::path& folder, ArtFolder& art) {
  std::error_code error;
  std::vector<std::string> strays;
  // With the error code, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (const auto id = pictureIdOf(entry.path()); id && findCataloguePicture(*id) == nullptr) {
      strays.push_back(entry.path().string() + ": the catalogue has no picture " + std::to_string(*id));
    }
  }
  // A folder is listed in no set order; sorting keeps the report the same from run to run. The
  // faults found earlier stay ahead, in catalogue order.
  std::sort(strays.begin(), strays.end());
  art.faults.insert(art.faults.end(), strays.begin(), strays.end());
}

} // namespace

ArtFolder readArtFolder(const std::string& folderName) {
  ArtFolder art;
  const fs::path folder(folderName);
  std::error_code error;
  // Without this early return every picture of the catalogue would be reported missing.
  if (!fs::is_directory(folder, error)) {
    art.faults.push_back(folderName + ": not a folder");
    return art;
  }
  for (const CataloguePicture& picture : kPictureCatalogue) {
    const fs::path path = folder / (std::to_string(picture.id) + ".jpg");
    if (!fs::is_regular_file(path, error)) {
      art.faults.push_back(path.string() + ": missing (picture " + std::to_string(picture.id) + ", " +
                           std::to_string(picture.width) + "x" + std::to_string(picture.height) + ")");
      continue;
    }
    auto bytes = readFile(path);
    if (!bytes) {
      art.faults.push_back(path.string() + ": cannot be read");
      continue;
    }
    // An empty answer means the picture is fit; otherwise the text is the reason.
    if (const std::string why = picture_check::checkPicture(*bytes, picture.width, picture.height); !why.empty()) {
      art.faults.push_back(path.string() + ": " + why);
      continue;
    }
    art.pictures.push_back({kPictureResourceType, 0, picture.id, std::move(*bytes)});
  }
  checkForStrays(folder, art);
  return art;
}

} // namespace respack
