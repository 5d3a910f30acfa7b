#pragma once
// Photos for the tests, made with the image library: every shape and kind a
// person's folder may hold, and a broken one.

#include <cstdint>
#include <string>
#include <vector>

namespace phototest {

struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// Starts the image library once for the test program.
void startImageLibrary();

// A width x height photo of `colour` with a gentle gradient over it.
void writeJpegPhoto(const std::string& path, int width, int height, Colour colour);
// The same photo stored turned on its side (height x width), with the
// orientation tag (6) that turns it upright again.
void writeTurnedJpegPhoto(const std::string& path, int width, int height, Colour colour);
// Three bands across, red over green over blue when upright, stored turned
// on its side with the tag that turns it upright (as above).
void writeTurnedBandsPhoto(const std::string& path, int width, int height);
void writeGreyJpegPhoto(const std::string& path, int width, int height);
void writeCmykJpegPhoto(const std::string& path, int width, int height);
// With an alpha channel.
void writePngPhoto(const std::string& path, int width, int height, Colour colour);
// Flat grey, with one small patch of bright checks near the right edge.
void writePhotoWithDetailAtRight(const std::string& path, int width, int height);

// The orientation tag the image library reads from a file (1 when none).
int orientationOf(const std::string& path);

// The folder of mixed photos the tests use: landscape, portrait, tiny, huge,
// PNG, greyscale, CMYK, turned by its tag, and a JPEG cut short
// ("broken.jpg"). Returns the broken file's path.
std::string writeMixedPhotos(const std::string& folder);

// A JPEG file decoded with the library's defaults, as the show decodes it:
// rows from the top, red, green, blue.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};
Decoded decodeJpeg(const std::vector<std::uint8_t>& jpeg);

std::vector<std::uint8_t> readBytes(const std::string& path);

} // namespace phototest
