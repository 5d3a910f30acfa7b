// The Wayland backend's present: the device's frame into a shared buffer,
// shown in every place that is ready for it.

#include "platform/backend/wayland/wayland_backend_class.h"

#include <sys/mman.h>

#include <algorithm>

namespace backend::wayland {

void WaylandBackend::present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (gone_ || !screen.pixels || screen.width <= 0 || screen.height <= 0) return;
  screen_ = screen;
  const Size size{screen.width, screen.height};
  if (!shown_ || size != device_) {
    shown_ = true; // the show appears with the device's first frame
    device_ = size;
    for (auto& place : places_) layout(*place);
  }
  damage_ = join(damage_, {std::max(changed.top, 0), std::min(changed.bottom, size.height)});
  sendFrame();
}

gdi::device::RowSpan WaylandBackend::join(gdi::device::RowSpan a, gdi::device::RowSpan b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// A few black pixels, which the compositor stretches over every place.
wl_buffer* WaylandBackend::blackPixel() {
  constexpr std::int32_t side = wayland::ScreenView::kBlackSide;
  constexpr std::int32_t bytes = side * side * 4;
  const int fd = memfd_create("vorlex-black", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, bytes) != 0) { // a new memory file reads as zeros: black
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, bytes);
  close(fd);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, side, side, side * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  return buffer;
}

std::unique_ptr<wayland::ScreenView>
WaylandBackend::makeView(const std::function<void(wl_surface*)>& giveRole) const {
  return std::make_unique<wayland::ScreenView>(
      wayland::ViewMakings{compositor_, subcompositor_, viewporter_, black_}, giveRole);
}

// The device's frame to the compositor, one copy of the screen for every place: only
// the rows that changed since the last one it got; nothing when none did.
// Until a place is ready to show it, the frame waits (a copy taken for
// no place would never be given back).
void WaylandBackend::sendFrame() {
  if (damage_.empty() && !framePending_) return;
  const bool anywhere = std::ranges::any_of(places_, [](const auto& place) { return place->configured; });
  if (!anywhere) {
    framePending_ = true;
    return;
  }
  wl_buffer* buffer = buffers_->take(screen_, damage_);
  if (!buffer) {
    framePending_ = true; // sent when the compositor gives a copy back
    return;
  }
  framePending_ = false;
  lastBuffer_ = buffer;
  for (auto& place : places_) {
    if (place->configured) place->view->show(buffer, damage_, device_);
  }
  damage_ = {};
  wl_display_flush(display_);
}

} // namespace backend::wayland
