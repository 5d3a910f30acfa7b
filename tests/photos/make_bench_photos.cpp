// Writes photos of real sizes and mixed shapes into a folder, for measuring
// vorlex-pictures: camera-sized JPEGs with detail all over (noise over
// gradients, which costs a decoder what a real photo costs it).
//
//   vorlex_bench_photos FOLDER

#include <vips/vips8>

#include <cstdio>
#include <string>

namespace {

using vips::VImage;

void writePhoto(const std::string& path, int width, int height, double red, double green, double blue) {
  const VImage xy = VImage::xyz(width, height);
  const VImage ramp = xy[0] * (80.0 / width) + xy[1] * (60.0 / height);
  const VImage noise = VImage::gaussnoise(width, height, VImage::option()->set("sigma", 18.0));
  const VImage rgb = VImage::bandjoin({ramp + noise + red, ramp + noise * 0.8 + green, ramp + noise * 0.6 + blue});
  rgb.cast(VIPS_FORMAT_UCHAR)
      .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
      .jpegsave(path.c_str(), VImage::option()->set("Q", 90));
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2 || VIPS_INIT(argv[0]) != 0) {
    std::fprintf(stderr, "usage: vorlex_bench_photos FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  struct Photo {
    const char* name;
    int width, height;
  };
  const Photo photos[] = {
      {"landscape-18mp.jpg", 4896, 3672}, {"portrait-18mp.jpg", 3672, 4896}, {"camera-24mp.jpg", 6000, 4000},
      {"panorama-36mp.jpg", 12000, 3000}, {"square-16mp.jpg", 4000, 4000},   {"phone-12mp.jpg", 4032, 3024},
  };
  int colour = 0;
  for (const Photo& photo : photos) {
    writePhoto(folder + "/" + photo.name, photo.width, photo.height, 40.0 + 20 * colour, 90.0 - 10 * colour,
               60.0 + 15 * colour);
    ++colour;
  }
  vips_shutdown();
  return 0;
}
