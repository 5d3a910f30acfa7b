#include "platform/backend/x11/x11_scaled_view.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace backend::x11 {
namespace {

// Making the pixmap may fail on the server's side (a server that refuses
// shared memory from us): while it is made, errors are counted, not fatal.
int failures = 0;
int countFailure(Display*, XErrorEvent*) {
  ++failures;
  return 0;
}

class CountingErrors {
public:
  explicit CountingErrors(Display* display) : display_(display) {
    // Errors of requests made before are not ours to count: they go to the
    // handler that was there, once the server has answered them all.
    if (NextRequest(display_) - 1 != LastKnownRequestProcessed(display_)) XSync(display_, False);
    failures = 0;
    previous_ = XSetErrorHandler(countFailure);
  }
  ~CountingErrors() { XSetErrorHandler(previous_); }
  // True when nothing failed up to now.
  bool fine() {
    XSync(display_, False);
    return failures == 0;
  }

private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

} // namespace

struct X11ScaledView::State {
  Display* display = nullptr;
  Window window = 0;
  int depth = 0;
  Picture target = 0;
  XRenderPictFormat* sourceFormat = nullptr;
  // The pixmap of the screen's size, and its memory.
  Size size;
  XShmSegmentInfo segment{};
  Pixmap pixmap = 0;
  Picture source = 0;
  std::int32_t scale = 0; // the transform set on source
  bool broken = false;    // making the pixmap failed: never again

  void freePixmap() {
    if (source) XRenderFreePicture(display, source);
    if (pixmap) XFreePixmap(display, pixmap);
    if (segment.shmaddr) {
      XShmDetach(display, &segment);
      XSync(display, False);
      shmdt(segment.shmaddr);
    }
    source = 0;
    pixmap = 0;
    segment = {};
    scale = 0;
    size = {};
  }

  bool makePixmap(Size wanted) {
    freePixmap();
    const std::size_t bytes = static_cast<std::size_t>(wanted.width) * static_cast<std::size_t>(wanted.height) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    segment.shmid = id;
    segment.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
    segment.readOnly = False; // the server refuses pixmaps on read-only memory
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
      segment = {};
      shmctl(id, IPC_RMID, nullptr);
      return false;
    }
    bool attached = false;
    {
      CountingErrors errors(display);
      attached = XShmAttach(display, &segment) != 0 && errors.fine();
    }
    shmctl(id, IPC_RMID, nullptr); // goes when both sides let go
    if (!attached) {
      shmdt(segment.shmaddr);
      segment = {};
      return false;
    }
    CountingErrors errors(display);
    pixmap = XShmCreatePixmap(display, window, segment.shmaddr, &segment, static_cast<unsigned>(wanted.width),
                              static_cast<unsigned>(wanted.height), 24);
    XRenderPictureAttributes none{};
    source = XRenderCreatePicture(display, pixmap, sourceFormat, 0, &none);
    XRenderSetPictureFilter(display, source, FilterNearest, nullptr, 0);
    size = wanted;
    if (errors.fine()) return true;
    freePixmap();
    return false;
  }
};

std::unique_ptr<X11ScaledView> X11ScaledView::make(Display* display, Window window) {
  auto state = std::make_unique<State>();
  state->display = display;
  state->window = window;
  int event = 0, error = 0, major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XRenderQueryExtension(state->display, &event, &error)) return nullptr;
  if (!XShmQueryVersion(state->display, &major, &minor, &pixmaps) || !pixmaps) return nullptr;
  if (XShmPixmapFormat(state->display) != ZPixmap) return nullptr;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(state->display, state->window, &attributes)) return nullptr;
  state->depth = attributes.depth;
  XRenderPictFormat* targetFormat = XRenderFindVisualFormat(state->display, attributes.visual);
  state->sourceFormat = XRenderFindStandardFormat(state->display, PictStandardRGB24);
  if (!targetFormat || !state->sourceFormat || attributes.depth != 24) return nullptr;
  XRenderPictureAttributes none{};
  CountingErrors errors(state->display);
  state->target = XRenderCreatePicture(state->display, state->window, targetFormat, 0, &none);
  if (!state->target || !errors.fine()) return nullptr;
  return std::unique_ptr<X11ScaledView>(new X11ScaledView(std::move(state)));
}

bool X11ScaledView::suits(Size size, Rect where) {
  if (size.width <= 0 || size.height <= 0) return false;
  const std::int32_t scale = where.width / size.width;
  return scale >= 1 && where.width == size.width * scale && where.height == size.height * scale;
}

bool X11ScaledView::suits(Size size, std::span<const Rect> places) {
  if (places.empty()) return false;
  for (const Rect& where : places) {
    if (!suits(size, where)) return false;
  }
  return true;
}

X11ScaledView::X11ScaledView(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11ScaledView::~X11ScaledView() {
  CountingErrors errors(state_->display); // the window may be gone, and its picture with it
  state_->freePixmap();
  if (state_->target) XRenderFreePicture(state_->display, state_->target);
  errors.fine();
}

bool X11ScaledView::draw(const std::uint32_t* screen, Size size, Size window, std::span<const Rect> places,
                            std::int32_t top, std::int32_t bottom, bool everything) {
  State& s = *state_;
  if (s.broken || !screen || !suits(size, places)) return false;
  if (size != s.size) {
    if (!s.makePixmap(size)) {
      s.broken = true;
      return false;
    }
    top = 0;
    bottom = size.height;
  }
  // Nothing waits for the server here. The pixmap always holds the latest
  // screen, and every row written is drawn after it was written: a server
  // that is behind may draw a row of this frame for the frame before, never
  // a stale one, and the window ends as the screen is. Errors (a window
  // someone else made has gone) meet the handler the backend installed.
  if (everything) {
    top = 0;
    bottom = size.height;
    const XRenderColor black{0, 0, 0, 0xFFFF};
    XRenderFillRectangle(s.display, PictOpSrc, s.target, &black, 0, 0, static_cast<unsigned>(window.width),
                         static_cast<unsigned>(window.height));
  }
  if (bottom > top) {
    const std::size_t first = static_cast<std::size_t>(top) * static_cast<std::size_t>(size.width);
    const std::size_t count = static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(size.width);
    std::uint32_t* memory = reinterpret_cast<std::uint32_t*>(s.segment.shmaddr);
    if (screen != memory) std::memcpy(memory + first, screen + first, count * 4);
    for (const Rect& where : places) {
      const std::int32_t scale = where.width / size.width;
      if (scale != s.scale) {
        XTransform transform{};
        transform.matrix[0][0] = XDoubleToFixed(1.0 / scale);
        transform.matrix[1][1] = XDoubleToFixed(1.0 / scale);
        transform.matrix[2][2] = XDoubleToFixed(1.0);
        XRenderSetPictureTransform(s.display, s.source, &transform);
        s.scale = scale;
      }
      XRenderComposite(s.display, PictOpSrc, s.source, None, s.target, 0, top * scale, 0, 0, where.x,
                       where.y + top * scale, static_cast<unsigned>(where.width),
                       static_cast<unsigned>((bottom - top) * scale));
    }
  }
  return true;
}

const std::uint32_t* X11ScaledView::pixels() const {
  return reinterpret_cast<const std::uint32_t*>(state_->segment.shmaddr);
}

} // namespace backend::x11
