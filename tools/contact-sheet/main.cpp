// vorlex_contact_sheet OUT.png: decodes every picture of the executable's
// resource table the way the show does and lays them out, half size, each with
// its id, in one PNG for a person to look at.

#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "platform/gdi/wiring.h"
#include "platform/gdi/diagnostics.h"
#include "platform/gdi/gdi.h"
#include "tools/image/png.h"
#include "tools/image/sheet.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

const char* const kUsage = "usage: vorlex_contact_sheet [--help] [--] OUT.png\n"
                           "  Writes every picture of the show, half size and labelled with its id, to OUT.png.\n";

// The picture's own columns (not the widening), from its bitmap.
std::optional<image::Image> readPicture(gdi::Bitmap bitmap) {
  gdi::BitmapDesc desc;
  gdi::device::PixelView view;
  if (!gdi::getBitmapInfo(bitmap, &desc) || !gdi::device::view(bitmap, &view)) {
    return std::nullopt;
  }
  const std::int32_t width = desc.contentWidth > 0 ? desc.contentWidth : desc.width;
  image::Image picture = image::blank(width, view.height);
  for (std::int32_t y = 0; y < view.height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const gdi::Colour c = view.at(x, y);
      std::uint8_t* p = picture.at(x, y);
      p[0] = gdi::redOf(c);
      p[1] = gdi::greenOf(c);
      p[2] = gdi::blueOf(c);
    }
  }
  return picture;
}

} // namespace

int main(int argc, char** argv) {
  // One file name, never taken from something that looks like an option
  // unless it follows "--".
  std::optional<std::string> out;
  bool namesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!namesOnly && arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (!namesOnly && arg == "--") {
      namesOnly = true;
      continue;
    }
    if ((!namesOnly && arg.starts_with("-") && arg != "-") || out || arg.empty()) {
      std::cerr << "vorlex_contact_sheet: " << (out ? "one file name only" : "unknown option " + arg) << '\n'
                << kUsage;
      return 2;
    }
    out = arg;
  }
  if (!out) {
    std::cerr << "vorlex_contact_sheet: no file name given\n" << kUsage;
    return 2;
  }
  gdi::device::initScreen();
  std::vector<image::Tile> tiles;
  int missing = 0;
  for (const CataloguePicture& entry : kPictureCatalogue) {
    loadPictureResource(entry.id);
    std::optional<image::Image> picture;
    if (currentPicture) {
      picture = readPicture(currentPicture);
      gdi::deleteObject(currentPicture);
      currentPicture = {};
    }
    if (!picture) {
      std::cerr << "vorlex_contact_sheet: picture " << entry.id << " did not load\n";
      ++missing;
      picture = image::blank(entry.width, entry.height, 128);
    }
    tiles.push_back({std::to_string(entry.id), image::halve(*picture)});
  }
  if (!image::writePng(*out, image::layOut(tiles))) {
    std::cerr << "vorlex_contact_sheet: " << *out << ": cannot be written\n";
    return 1;
  }
  std::cout << "vorlex_contact_sheet: " << tiles.size() << " pictures in " << *out << '\n';
  return missing == 0 ? 0 : 1;
}
