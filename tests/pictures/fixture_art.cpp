/*
 * Writes one small generated JPEG per catalogue entry, at that entry's size, and stops at the
 * first failed write.
 */
#include "tests/pictures/fixture_art.h"

#include "pictures/picture_catalogue.h"
#include "tests/pictures/jpeg_fixture.h"

#include <filesystem>
#include <fstream>

namespace fixture {

bool writeFixtureArt(const std::string& folder) {
  std::error_code error;
  // A failure here is not reported by itself; opening the first file then fails and the function
  // returns false.
  std::filesystem::create_directories(folder, error);
  for (const CataloguePicture& picture : kPictureCatalogue) {
    JpegSpec spec;
    spec.width = picture.width;
    spec.height = picture.height;
    spec.quality = 40;
    // Keeps the low eight bits of the id, so 326 becomes 70.
    spec.red = static_cast<std::uint8_t>(picture.id);
    const std::vector<std::uint8_t> jpeg = makeJpeg(spec);
    std::ofstream out(folder + "/" + std::to_string(picture.id) + ".jpg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (!out) {
      return false;
    }
  }
  return true;
}

} // namespace fixture
