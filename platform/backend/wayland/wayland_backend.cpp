// The Wayland backend's connection: made and let go, its waits on the
// compositor and on injected events, and the factory.

#include "platform/backend/wayland/wayland_backend_class.h"

#include "platform/backend/shared/failure.h"
#include "platform/backend/shared/opened_backend.h"
#include "platform/backend/shared/wait_timeout.h"

#include <poll.h>
#include <sys/eventfd.h>

namespace backend {
namespace wayland {

// Works for a half-opened backend too, since null members are passed over. Objects go before what
// they were made from: places and buffers first, then the globals, then the connection. Outputs
// still in outputs_ are released here, while one held by a Place goes with that Place.
WaylandBackend::~WaylandBackend() {
  places_.clear();
  for (auto& output : outputs_) releaseOutput(output.second);
  buffers_.reset();
  destroyWith(pointer_, wl_pointer_destroy);
  destroyWith(keyboard_, wl_keyboard_destroy);
  destroyWith(seat_, wl_seat_destroy);
  destroyWith(black_, wl_buffer_destroy);
  destroyWith(layerShell_, zwlr_layer_shell_v1_destroy);
  destroyWith(viewporter_, wp_viewporter_destroy);
  destroyWith(wmBase_, xdg_wm_base_destroy);
  destroyWith(shm_, wl_shm_destroy);
  destroyWith(subcompositor_, wl_subcompositor_destroy);
  destroyWith(compositor_, wl_compositor_destroy);
  destroyWith(registry_, wl_registry_destroy);
  if (display_) {
    // Disconnecting does not send queued requests, so the destroy requests above are flushed
    // first.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
  }
  if (wakeFd_ >= 0) close(wakeFd_);
}

bool WaylandBackend::open() {
  display_ = wl_display_connect(options_.displays.wayland.empty() ? nullptr : options_.displays.wayland.c_str());
  if (!display_) return fail("no Wayland compositor runs there");
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // Blocks until the compositor has answered, by which time the registry listener has heard of the
  // globals present; the check below relies on that.
  if (wl_display_roundtrip(display_) < 0) return fail("the compositor went away");
  // Layer shell can stand in for xdg_wm_base only when the show is full screen.
  if (!compositor_ || !subcompositor_ || !shm_ || !viewporter_ || (!wmBase_ && !overlays()))
    return fail("the compositor lacks a shell, shared memory or viewports");
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return fail("cannot make a wake-up");
  buffers_ = std::make_unique<wayland::ScreenBuffers>(shm_);
  black_ = blackPixel();
  if (!black_) return fail("cannot share memory with the compositor");

  ready_ = true;
  if (overlays()) {
    // Outputs announced before the shell wait until now; later ones get
    // their overlay as they come.
    for (auto& [name, output] : outputs_) addOverlay(name, output);
    outputs_.clear();
    if (wl_display_roundtrip(display_) < 0) return fail("the compositor went away");
    return true;
  }
  addWindow();
  while (!places_.front()->configured) {
    if (wl_display_dispatch(display_) < 0) return fail("the compositor went away");
  }
  return true;
}

std::uint64_t WaylandBackend::now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

// Queued events win over a deadline already past. A wake-up that yields no event goes round again
// with the time left computed anew: with a deadline of 1000, a wait begun at 990 lasts up to 10
// ms, and one resumed at 994 up to 6.
std::optional<Event> WaylandBackend::wait(std::optional<std::uint64_t> deadline) {
  for (;;) {
    if (auto event = takeEvent()) return event;
    const std::optional<int> left = waitTimeout(now(), deadline);
    if (!left) return std::nullopt;
    const int timeout = *left;
    // Polling a dead connection would return at once, over and over, so from here only injected
    // events and the deadline end the wait.
    if (gone_) {
      waitForWakeUp(timeout);
      continue;
    }
    while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = poll(fds, 2, timeout);
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      // A prepared read has to end in either a read or a cancel before the next round prepares
      // another.
      wl_display_read_events(display_);
    } else {
      wl_display_cancel_read(display_);
    }
    if (ready > 0 && (fds[1].revents & POLLIN)) drainWakeUps();
    if (wl_display_dispatch_pending(display_) < 0 || (fds[0].revents & (POLLERR | POLLHUP))) lost();
    // Tried after dispatching, as those events may have released a copy or sized a place.
    if (framePending_ && !gone_) sendFrame();
  }
}

// The event is pushed before the descriptor is written, so a wait woken by it finds the event.
// Until open() has made the descriptor, the event just stays queued.
void WaylandBackend::inject(const Event& event) {
  injected_.push(event);
  const std::uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    auto written = write(wakeFd_, &one, sizeof one);
}

// One line naming the display and the reason, as the other backends say it.
bool WaylandBackend::fail(const char* why) const {
  const std::string& name = options_.displays.wayland;
  reportFailure(failure_,
                "cannot use the display \"" + (name.empty() ? std::string("wayland-0") : name) + "\": " + why);
  return false;
}

// Compositor events go first; injected ones are taken only when events_ is empty.
std::optional<Event> WaylandBackend::takeEvent() {
  if (!events_.empty()) {
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
  }
  return injected_.take();
}

// One read sets the eventfd's count back to zero however many injects added to it, and as the
// descriptor is non-blocking, it returns even when the count is zero already.
void WaylandBackend::drainWakeUps() {
  std::uint64_t count = 0;
  [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
}

void WaylandBackend::waitForWakeUp(int timeout) {
  pollfd fd{wakeFd_, POLLIN, 0};
  if (poll(&fd, 1, timeout) > 0) drainWakeUps();
}

// The compositor is gone: the run is asked to close, once.
void WaylandBackend::lost() {
  if (gone_) return;
  gone_ = true;
  Event event;
  event.type = Event::Type::close;
  events_.push_back(event);
}

} // namespace wayland

std::unique_ptr<Backend> makeWaylandBackend(const WaylandOptions& options, std::string* failure) {
  return openedBackend<wayland::WaylandBackend>(options, failure);
}

} // namespace backend
