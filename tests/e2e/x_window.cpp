// e2e-x-window: a plain X window of a program that is not ours, as a
// screensaver host or another application makes one. Usage:
//   e2e-x-window WIDTH HEIGHT X Y RRGGBB ID-FILE
// It maps a top-level window of that colour titled "e2e-x-window", writes its
// id in decimal to ID-FILE once the server has mapped it, and stays until it
// is killed or the display goes.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool writeAtomically(const std::string& path, unsigned long window) {
  const std::string part = path + ".part";
  std::FILE* file = std::fopen(part.c_str(), "w");
  if (!file) return false;
  const bool written = std::fprintf(file, "%lu\n", window) > 0;
  return std::fclose(file) == 0 && written && std::rename(part.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fputs("usage: e2e-x-window WIDTH HEIGHT X Y RRGGBB ID-FILE\n", stderr);
    return 2;
  }
  const auto number = [&](int i) { return static_cast<int>(std::strtol(argv[i], nullptr, 10)); };
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("e2e-x-window: cannot open the display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  // On the true-colour screens of the tests a pixel value is its RGB.
  const unsigned long colour = std::strtoul(argv[5], nullptr, 16);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), number(3), number(4),
                          static_cast<unsigned>(number(1)), static_cast<unsigned>(number(2)), 0, colour, colour);
  XStoreName(display, window, "e2e-x-window");
  XClassHint hint{const_cast<char*>("e2e-x-window"), const_cast<char*>("E2eXWindow")};
  XSetClassHint(display, window, &hint);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.window == window) break;
  }
  if (!writeAtomically(argv[6], window)) {
    std::fputs("e2e-x-window: cannot write the window id\n", stderr);
    return 1;
  }
  for (;;) {
    XEvent event;
    XNextEvent(display, &event); // the program ends with the display
  }
}
