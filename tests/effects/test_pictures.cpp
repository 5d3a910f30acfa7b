#include "tests/effects/test_pictures.h"

#include "common/system_facts.h"
#include "platform/res/res.h"
#include "tests/pictures/jpeg_fixture.h"

namespace effects_test {

std::vector<std::uint8_t> solidJpeg(std::int32_t width, std::int32_t height, gdi::Colour colour) {
  fixture::JpegSpec spec;
  spec.width = width;
  spec.height = height;
  spec.quality = 95;
  spec.red = gdi::redOf(colour);
  spec.green = gdi::greenOf(colour);
  spec.blue = gdi::blueOf(colour);
  spec.solid = true;
  return fixture::makeJpeg(spec);
}

// The id's low four bits in red and the next four in green, 16 apart, so a
// colour that the compression moved by a few units still reads back.
gdi::Colour idColour(std::int32_t id) {
  const auto level = [](std::int32_t nibble) { return static_cast<std::uint8_t>(nibble * 16 + 8); };
  return gdi::rgb(level(id & 0x0F), level((id >> 4) & 0x0F), 200);
}

std::optional<std::int32_t> idOf(gdi::Colour colour) {
  if (gdi::blueOf(colour) < 180 || gdi::blueOf(colour) > 220) return std::nullopt;
  const std::int32_t low = gdi::redOf(colour) / 16;
  const std::int32_t high = gdi::greenOf(colour) / 16;
  const std::int32_t byte = low | high << 4;
  // The show's ids run from 166 to 360: one byte tells them apart.
  return byte >= 166 ? byte : byte + 256;
}

PictureResources::PictureResources(const std::vector<TestPicture>& pictures) {
  std::vector<res::Entry> entries;
  files_.reserve(pictures.size());
  for (const TestPicture& p : pictures) {
    files_.push_back(solidJpeg(p.width, p.height, idColour(p.id)));
    entries.push_back(res::Entry{kPictureResourceType, 0, p.id, files_.back().data(),
                                 static_cast<std::uint32_t>(files_.back().size())});
  }
  res::installTable(entries);
}

PictureResources::~PictureResources() { res::installTable({}); }

} // namespace effects_test
