#pragma once
// The shared-memory copies the compositor reads the device screen from. A
// copy the compositor still holds is never written; each copy remembers
// the rows of the screen that changed since it was last brought up to date,
// so handing over a frame copies only what that copy lacks.

#include "platform/gdi/wiring.h"

#include <cstdint>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;

namespace backend::wayland {

class ScreenBuffers {
public:
  explicit ScreenBuffers(wl_shm* shm) : shm_(shm) {}
  ~ScreenBuffers();
  ScreenBuffers(const ScreenBuffers&) = delete;
  ScreenBuffers& operator=(const ScreenBuffers&) = delete;

  // A copy free to write holding `screen`: rows `changed` are new, and the
  // rest is copied where that copy is behind. Nothing when no copy can
  // be had (out of memory); all copies are made again for a new size.
  wl_buffer* take(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed);

  // The compositor is done with `buffer`.
  void release(wl_buffer* buffer);

private:
  struct Copy {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool held = false;           // by the compositor
    gdi::device::RowSpan behind; // rows that differ from the screen
  };
  Copy* make(std::int32_t width, std::int32_t height);
  void clear();

  wl_shm* shm_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::unique_ptr<Copy>> copies_;
};

} // namespace backend::wayland
