/*
 * Keeps up to four shared-memory copies of the screen, so a new frame can be written while the
 * compositor still reads earlier ones. take() adds the changed rows to what each copy lacks,
 * brings one free copy up to date and hands out its buffer. The compositor's release event comes
 * back through the listener to release(), which frees that copy for reuse. A change of size
 * discards all copies.
 */
#include "platform/backend/wayland/wayland_buffers.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace backend::wayland {
namespace {

constexpr std::size_t kMostCopies = 4;

// The smallest span covering both, with the rows between: {2, 5} and {9, 12} give {2, 12}.
gdi::device::RowSpan join(gdi::device::RowSpan a, gdi::device::RowSpan b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

void released(void* data, wl_buffer* buffer) { static_cast<ScreenBuffers*>(data)->release(buffer); }
const wl_buffer_listener kBufferListener{released};

} // namespace

ScreenBuffers::~ScreenBuffers() { clear(); }

void ScreenBuffers::clear() {
  for (auto& p : copies_) {
    if (p->buffer) wl_buffer_destroy(p->buffer);
    if (p->pixels) munmap(p->pixels, p->bytes);
  }
  copies_.clear();
}

ScreenBuffers::Copy* ScreenBuffers::make(std::int32_t width, std::int32_t height) {
  const std::int32_t stride = width * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("vorlex-screen", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
  // The pool has its own duplicate of the descriptor and the mapping stays valid without it.
  close(fd);
  auto copy = std::make_unique<Copy>();
  copy->pixels = static_cast<std::uint32_t*>(memory);
  copy->bytes = bytes;
  copy->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  wl_buffer_add_listener(copy->buffer, &kBufferListener, this);
  copy->behind = {0, height}; // its contents are not the screen's yet
  copies_.push_back(std::move(copy));
  return copies_.back().get();
}

wl_buffer* ScreenBuffers::take(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) {
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0) return nullptr;
  if (screen.width != width_ || screen.height != height_) {
    clear();
    width_ = screen.width;
    height_ = screen.height;
    changed = {0, height_};
  }
  changed = {std::max(changed.top, 0), std::min(changed.bottom, height_)};
  if (changed.empty()) changed = {};
  Copy* free = nullptr;
  for (auto& p : copies_) {
    // Held copies note the rows too: one passed over for several frames must later catch up on all
    // of them.
    p->behind = join(p->behind, changed);
    if (!p->held && !free) free = p.get();
  }
  if (!free && copies_.size() < kMostCopies) free = make(width_, height_);
  // With no copy to fill, the rows stay noted in the existing copies for a later take().
  if (!free) return nullptr;
  const std::size_t rowWords = static_cast<std::size_t>(width_);
  const auto first = static_cast<std::size_t>(free->behind.top) * rowWords;
  const auto end = static_cast<std::size_t>(free->behind.bottom) * rowWords;
  // Copies whole rows from the full screen: at width 160, a copy behind by {10, 12} gets words
  // 1600 up to 1920.
  if (end > first) std::memcpy(free->pixels + first, screen.pixels + first, (end - first) * sizeof(std::uint32_t));
  free->behind = {};
  free->held = true;
  return free->buffer;
}

void ScreenBuffers::release(wl_buffer* buffer) {
  for (auto& p : copies_) {
    if (p->buffer == buffer) p->held = false;
  }
}

} // namespace backend::wayland
