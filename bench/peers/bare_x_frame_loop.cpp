// The least a 20-frames-a-second show can cost on X by the saver's own path:
// every 50 ms, write every pixel of a 240x320 frame into a shared-memory
// pixmap and have the server scale it (Render, nearest) at the largest whole
// scale that fits the root window, centred, then wait for the server. Every
// pixel changes every frame, as in a fade; bench/cpu-use measures the saver
// beside it on the same server. Runs until it is killed.
//
//   bare_x_frame_loop [-root] [SCALE]   (-root, as a hack takes it, changes
//   nothing; SCALE defaults to the largest that fits)

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  constexpr int kWidth = 240, kHeight = 320;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "bare_x_frame_loop: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  int scale = std::max(1, std::min(attributes.width / kWidth, attributes.height / kHeight));
  for (int i = 1; i < argc; ++i) {
    if (const int asked = std::atoi(argv[i]); asked > 0) scale = asked;
  }

  XShmSegmentInfo segment{};
  segment.shmid = shmget(IPC_PRIVATE, kWidth * kHeight * 4, IPC_CREAT | 0600);
  segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  if (segment.shmid < 0 || segment.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment)) {
    std::fprintf(stderr, "bare_x_frame_loop: no shared memory\n");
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

  auto* pixels = reinterpret_cast<std::uint32_t*>(segment.shmaddr);
  auto next = std::chrono::steady_clock::now();
  for (std::uint32_t n = 0;; ++n) {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = (static_cast<std::uint32_t>(i) * 7 + n * 3) & 0xFFFFFF;
    XRenderComposite(display, PictOpSrc, source, None, target, 0, 0, 0, 0, x, y,
                     static_cast<unsigned>(kWidth * scale), static_cast<unsigned>(kHeight * scale));
    XSync(display, False);
    next += std::chrono::milliseconds(50);
    std::this_thread::sleep_until(next);
  }
}
