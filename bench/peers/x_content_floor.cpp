// The least the show's own frames can cost on X by the saver's path: the
// device's 240x320 picture in a shared-memory pixmap that the server scales
// (Render, nearest) at the largest whole scale that fits the root window,
// centred on black. Every 50 ms it replays one frame of the show's pattern
// (the render tool's trace): it writes exactly the rows that frame changed,
// has the server scale exactly those, and before the memory is written again
// takes the answer to a request sent after them, which says the server has
// read them (it came long before, so the wait costs no wake-up: one a frame);
// a frame that changed nothing costs nothing. It also makes the frame's
// picture loads as the saver must: each picture through a temporary file into
// the JPEG library. bench/cpu-use measures the saver beside it on the same
// server.
// Runs until it is killed.
//
//   x_content_floor TRACE.csv [-root] [SCALE]   (-root, as a hack takes it,
//   changes nothing; SCALE defaults to the largest that fits)

#include "bench/peers/library_decode.h"
#include "bench/peers/show_pattern.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

int main(int argc, char** argv) {
  using peers::kHeight;
  using peers::kWidth;
  if (argc < 2) {
    std::fprintf(stderr, "usage: x_content_floor TRACE.csv [-root] [SCALE]\n");
    return 2;
  }
  auto pattern = peers::readShowPattern(argv[1]);
  if (!pattern) return 1;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x_content_floor: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  int scale = std::max(1, std::min(attributes.width / kWidth, attributes.height / kHeight));
  for (int i = 2; i < argc; ++i) {
    if (const int asked = std::atoi(argv[i]); asked > 0) scale = asked;
  }

  XShmSegmentInfo segment{};
  segment.shmid = shmget(IPC_PRIVATE, kWidth * kHeight * 4, IPC_CREAT | 0600);
  segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  if (segment.shmid < 0 || segment.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment)) {
    std::fprintf(stderr, "x_content_floor: no shared memory\n");
    return 1;
  }
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  const Pixmap pixmap = XShmCreatePixmap(display, root, segment.shmaddr, &segment, kWidth, kHeight, 24);
  XRenderPictureAttributes none{};
  const Picture source =
      XRenderCreatePicture(display, pixmap, XRenderFindStandardFormat(display, PictStandardRGB24), 0, &none);
  const Picture target =
      XRenderCreatePicture(display, root, XRenderFindVisualFormat(display, attributes.visual), 0, &none);
  XRenderSetPictureFilter(display, source, FilterNearest, nullptr, 0);
  XTransform transform{};
  transform.matrix[0][0] = XDoubleToFixed(1.0 / scale);
  transform.matrix[1][1] = XDoubleToFixed(1.0 / scale);
  transform.matrix[2][2] = XDoubleToFixed(1.0);
  XRenderSetPictureTransform(display, source, &transform);
  const int x = (attributes.width - kWidth * scale) / 2;
  const int y = (attributes.height - kHeight * scale) / 2;
  const XRenderColor black{0, 0, 0, 0xFFFF};
  XRenderFillRectangle(display, PictOpSrc, target, &black, 0, 0, static_cast<unsigned>(attributes.width),
                       static_cast<unsigned>(attributes.height));
  XSync(display, False);

  xcb_connection_t* connection = XGetXCBConnection(display);
  std::optional<xcb_get_input_focus_cookie_t> readBack; // answered once the server has read the rows
  auto* pixels = reinterpret_cast<std::uint32_t*>(segment.shmaddr);
  peers::Replay replay(std::move(*pattern));
  std::vector<unsigned char> decoded;
  peers::FrameClock clock;
  for (std::uint32_t n = 1;; ++n) {
    clock.sleep();
    const peers::Frame& frame = replay.next();
    benchpeers::decodePicturesThroughFile(frame.pictures, decoded);
    const peers::Rows rows = frame.changed;
    if (rows.empty()) continue;
    if (readBack) std::free(xcb_get_input_focus_reply(connection, *readBack, nullptr));
    for (int i = rows.top * kWidth; i < rows.bottom * kWidth; ++i) {
      pixels[i] = (static_cast<std::uint32_t>(i) * 7 + n * 3) & 0xFFFFFF;
    }
    XRenderComposite(display, PictOpSrc, source, None, target, 0, rows.top * scale, 0, 0, x, y + rows.top * scale,
                     static_cast<unsigned>(kWidth * scale),
                     static_cast<unsigned>((rows.bottom - rows.top) * scale));
    XFlush(display);
    readBack = xcb_get_input_focus(connection);
    xcb_flush(connection);
  }
}
