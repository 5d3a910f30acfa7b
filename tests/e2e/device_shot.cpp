// e2e-device-shot: the device screen out of a window dump, as a PNG at the
// host's scale. Usage: e2e-device-shot DUMP.xwd OUT.png
// The dump is of a window (or screen) that shows the device screen at a
// whole-number scale in its middle, as the SDL backend does.

#include "tests/e2e/device_view.h"
#include "tests/e2e/picture_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: e2e-device-shot DUMP.xwd OUT.png\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto image = xtest::parseXwd(bytes.str());
  if (!image) {
    std::fprintf(stderr, "e2e-device-shot: %s is not a true-colour window dump\n", argv[1]);
    return 1;
  }
  const auto view = e2e::DeviceView::of(*image);
  if (!view) {
    std::fprintf(stderr, "e2e-device-shot: %s is smaller than the device screen\n", argv[1]);
    return 1;
  }
  if (!e2e::savePng(view->crop(), argv[2])) {
    std::fprintf(stderr, "e2e-device-shot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
