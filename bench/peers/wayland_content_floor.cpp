// The least the show's own frames can cost on Wayland by the saver's path: a
// full-screen window of one black pixel stretched by the compositor, and over
// it the device's 240x320 picture in shared memory (wl_shm), which the
// compositor scales (wp_viewporter) at the largest whole scale that fits,
// centred. Every 50 ms it replays one frame of the show's pattern (the render
// tool's trace): it writes exactly the rows that frame changed into a buffer
// the compositor has given back (and the rows that buffer missed while it was
// held), damages exactly those rows and commits; a frame that changed nothing
// costs nothing. It also makes the frame's picture loads as the saver must:
// each picture through a temporary file into the JPEG library. bench/cpu-use
// measures the saver beside it on the same compositor. Runs until it is killed
// or the compositor goes away.
//
//   wayland_content_floor TRACE.csv

#include "bench/peers/library_decode.h"
#include "bench/peers/show_pattern.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using peers::kHeight;
using peers::kWidth;
using peers::Rows;

Rows join(Rows a, Rows b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool held = false;
  Rows behind{0, kHeight}; // rows this buffer lacks of the latest frame
};

struct Client {
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  wp_viewporter* viewporter = nullptr;
  int width = 0;
  int height = 0;
  bool configured = false;
  bool closed = false;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& c = *static_cast<Client*>(data);
  const auto bind = [&](const wl_interface* kind, std::uint32_t version) {
    return wl_registry_bind(registry, name, kind, version);
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    c.compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    c.subcompositor = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    c.shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    c.wmBase = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
    c.viewporter = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
  }
}
void globalRemoved(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistry{global, globalRemoved};

void ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBase{ping};

void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Client*>(data)->configured = true;
}
const xdg_surface_listener kXdgSurface{surfaceConfigure};

void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
  auto& c = *static_cast<Client*>(data);
  if (width > 0 && height > 0) {
    c.width = width;
    c.height = height;
  }
}
void toplevelClose(void* data, xdg_toplevel*) { static_cast<Client*>(data)->closed = true; }
void toplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void toplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel{toplevelConfigure, toplevelClose, toplevelBounds, toplevelCapabilities};

void released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }
const wl_buffer_listener kBufferListener{released};

// A shared-memory buffer of `width` x `height` XRGB pixels, zeros (black).
wl_buffer* shmBuffer(wl_shm* shm, int width, int height, std::uint32_t** pixels) {
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  const int fd = memfd_create("floor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) return nullptr;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) return nullptr;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
  close(fd);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  if (pixels) *pixels = static_cast<std::uint32_t*>(memory);
  return buffer;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wayland_content_floor TRACE.csv\n");
    return 2;
  }
  auto pattern = peers::readShowPattern(argv[1]);
  if (!pattern) return 1;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wayland_content_floor: no Wayland compositor\n");
    return 1;
  }
  Client c;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &c);
  wl_display_roundtrip(display);
  if (!c.compositor || !c.subcompositor || !c.shm || !c.wmBase || !c.viewporter) {
    std::fprintf(stderr, "wayland_content_floor: the compositor lacks a shell, shared memory or viewports\n");
    return 1;
  }
  xdg_wm_base_add_listener(c.wmBase, &kWmBase, nullptr);
  wl_surface* background = wl_compositor_create_surface(c.compositor);
  wp_viewport* backgroundViewport = wp_viewporter_get_viewport(c.viewporter, background);
  wl_surface* picture = wl_compositor_create_surface(c.compositor);
  wp_viewport* pictureViewport = wp_viewporter_get_viewport(c.viewporter, picture);
  wl_subsurface* subsurface = wl_subcompositor_get_subsurface(c.subcompositor, picture, background);
  wl_subsurface_set_desync(subsurface);
  xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(c.wmBase, background);
  xdg_surface_add_listener(xdgSurface, &kXdgSurface, &c);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
  xdg_toplevel_add_listener(toplevel, &kToplevel, &c);
  xdg_toplevel_set_fullscreen(toplevel, nullptr);
  wl_surface_commit(background);
  while (!c.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  // Places the picture at the largest whole scale the window holds, centred on
  // black; again whenever the compositor gives the window another size (a
  // full-screen window gets its size after the first configure).
  int laidOutWidth = -1, laidOutHeight = -1;
  wl_buffer* black = shmBuffer(c.shm, 1, 1, nullptr);
  const auto layOut = [&] {
    const int width = c.width > 0 ? c.width : kWidth;
    const int height = c.height > 0 ? c.height : kHeight;
    if (width == laidOutWidth && height == laidOutHeight) return;
    laidOutWidth = width;
    laidOutHeight = height;
    const int scale = std::max(1, std::min(width / kWidth, height / kHeight));
    wp_viewport_set_destination(pictureViewport, kWidth * scale, kHeight * scale);
    wl_subsurface_set_position(subsurface, (width - kWidth * scale) / 2, (height - kHeight * scale) / 2);
    wl_surface_commit(picture);
    wl_surface_attach(background, black, 0, 0);
    wl_surface_damage_buffer(background, 0, 0, 1, 1);
    wp_viewport_set_destination(backgroundViewport, width, height);
    wl_surface_commit(background);
  };
  layOut();

  std::array<Buffer, 2> buffers;
  for (Buffer& b : buffers) {
    b.buffer = shmBuffer(c.shm, kWidth, kHeight, &b.pixels);
    if (!b.buffer) return 1;
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  }
  wl_display_flush(display);

  peers::Replay replay(std::move(*pattern));
  std::vector<unsigned char> decoded;
  Rows pending; // rows changed that no committed buffer holds yet
  auto next = std::chrono::steady_clock::now() + peers::kFrameInterval;
  for (std::uint32_t n = 1; !c.closed;) {
    // Host events until the next frame's time: one wait, woken by the
    // compositor or the clock.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    if (left.count() > 0) {
      while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
      pollfd fd{wl_display_get_fd(display), POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count()) + 1) > 0) {
        wl_display_read_events(display);
      } else {
        wl_display_cancel_read(display);
      }
      if (wl_display_dispatch_pending(display) < 0) return 1;
      layOut();
      if (std::chrono::steady_clock::now() < next) continue;
    }
    next += peers::kFrameInterval;
    const peers::Frame& frame = replay.next();
    benchpeers::decodePicturesThroughFile(frame.pictures, decoded);
    pending = join(pending, frame.changed);
    ++n;
    if (pending.empty()) continue;
    Buffer* free = nullptr;
    for (Buffer& b : buffers) {
      if (!b.held) {
        free = &b;
        break;
      }
    }
    if (!free) continue; // sent with the next frame
    const Rows write = join(free->behind, pending);
    for (int i = write.top * kWidth; i < write.bottom * kWidth; ++i) {
      free->pixels[i] = (static_cast<std::uint32_t>(i) * 7 + n * 3) & 0xFFFFFF;
    }
    for (Buffer& b : buffers) b.behind = &b == free ? Rows{} : join(b.behind, pending);
    free->held = true;
    wl_surface_attach(picture, free->buffer, 0, 0);
    wl_surface_damage_buffer(picture, 0, pending.top, kWidth, pending.bottom - pending.top);
    wl_surface_commit(picture);
    wl_display_flush(display);
    pending = {};
  }
  return 0;
}
