// vorlex_contact_sheet <out.png>: decodes every picture of the executable's
// resource table the way the show does and lays them out, half size, each with
// its id, in one PNG for a person to look at.

#include "pictures/picture_catalogue.h"
#include "pictures/picture_decoder.h"
#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"
#include "tools/contact-sheet/png_writer.h"
#include "tools/contact-sheet/sheet.h"

#include <iostream>
#include <optional>

namespace {

// The picture's own columns (not the widening), from its bitmap.
std::optional<sheet::Image> readPicture(gdi::Bitmap bitmap) {
  gdi::BitmapDesc desc;
  gdi::device::PixelView view;
  if (!gdi::getBitmapInfo(bitmap, &desc) || !gdi::device::view(bitmap, &view)) {
    return std::nullopt;
  }
  const std::int32_t width = desc.contentWidth > 0 ? desc.contentWidth : desc.width;
  sheet::Image picture(width, view.height);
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
  if (argc != 2) {
    std::cerr << "usage: vorlex_contact_sheet <out.png>\n";
    return 2;
  }
  gdi::device::initScreen();
  std::vector<sheet::Tile> tiles;
  int missing = 0;
  for (const CataloguePicture& entry : kPictureCatalogue) {
    loadPictureResource(entry.id);
    std::optional<sheet::Image> picture;
    if (currentPicture) {
      picture = readPicture(currentPicture);
      gdi::deleteObject(currentPicture);
      currentPicture = {};
    }
    if (!picture) {
      std::cerr << "vorlex_contact_sheet: picture " << entry.id << " did not load\n";
      ++missing;
      picture = sheet::Image(entry.width, entry.height, 128);
    }
    tiles.push_back({std::to_string(entry.id), sheet::halve(*picture)});
  }
  if (!sheet::writePng(argv[1], sheet::layOut(tiles))) {
    std::cerr << "vorlex_contact_sheet: " << argv[1] << ": cannot be written\n";
    return 1;
  }
  std::cout << "vorlex_contact_sheet: " << tiles.size() << " pictures in " << argv[1] << '\n';
  return missing == 0 ? 0 : 1;
}
