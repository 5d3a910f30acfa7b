#include "platform/backend/wayland/wayland_backend.h"

#include "platform/backend/sdl/sdl_geometry.h"
#include "platform/backend/wayland/wayland_buffers.h"
#include "platform/backend/wayland/wayland_keys.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace backend {
namespace {

using sdl::Point;
using sdl::Rect;
using sdl::Size;

constexpr std::int32_t kWindowScale = 2; // a window shows the device at twice its size

template <typename T>
void destroyWith(T*& object, void (*destroy)(T*)) {
  if (object) destroy(object);
  object = nullptr;
}

class WaylandBackend final : public Backend {
public:
  explicit WaylandBackend(const WaylandOptions& options)
      : options_(options), start_(std::chrono::steady_clock::now()) {}
  WaylandBackend(const WaylandBackend&) = delete;
  WaylandBackend& operator=(const WaylandBackend&) = delete;

  ~WaylandBackend() override {
    buffers_.reset();
    destroyWith(pointer_, wl_pointer_destroy);
    destroyWith(keyboard_, wl_keyboard_destroy);
    destroyWith(seat_, wl_seat_destroy);
    destroyWith(pictureViewport_, wp_viewport_destroy);
    destroyWith(subsurface_, wl_subsurface_destroy);
    destroyWith(picture_, wl_surface_destroy);
    destroyWith(toplevel_, xdg_toplevel_destroy);
    destroyWith(xdgSurface_, xdg_surface_destroy);
    destroyWith(backgroundViewport_, wp_viewport_destroy);
    destroyWith(background_, wl_surface_destroy);
    destroyWith(black_, wl_buffer_destroy);
    destroyWith(viewporter_, wp_viewporter_destroy);
    destroyWith(wmBase_, xdg_wm_base_destroy);
    destroyWith(shm_, wl_shm_destroy);
    destroyWith(subcompositor_, wl_subcompositor_destroy);
    destroyWith(compositor_, wl_compositor_destroy);
    destroyWith(registry_, wl_registry_destroy);
    if (display_) {
      wl_display_flush(display_);
      wl_display_disconnect(display_);
    }
    if (wakeFd_ >= 0) close(wakeFd_);
  }

  bool open() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return fail("no Wayland compositor runs there");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0) return fail("the compositor went away");
    if (!compositor_ || !subcompositor_ || !shm_ || !wmBase_ || !viewporter_)
      return fail("the compositor lacks a shell, shared memory or viewports");
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return fail("cannot make a wake-up");
    buffers_ = std::make_unique<wayland::ScreenBuffers>(shm_);
    black_ = blackPixel();
    if (!black_) return fail("cannot share memory with the compositor");

    background_ = wl_compositor_create_surface(compositor_);
    backgroundViewport_ = wp_viewporter_get_viewport(viewporter_, background_);
    picture_ = wl_compositor_create_surface(compositor_);
    pictureViewport_ = wp_viewporter_get_viewport(viewporter_, picture_);
    subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, picture_, background_);
    wl_subsurface_set_desync(subsurface_); // frames go to the compositor without the window's help
    xdgSurface_ = xdg_wm_base_get_xdg_surface(wmBase_, background_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Vorlex");
    xdg_toplevel_set_app_id(toplevel_, "vorlex");
    if (fullScreen()) xdg_toplevel_set_fullscreen(toplevel_, nullptr);
    wl_surface_commit(background_);
    while (!configured_) {
      if (wl_display_dispatch(display_) < 0) return fail("the compositor went away");
    }
    return true;
  }

  std::uint64_t now() override {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
  }

  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override {
    for (;;) {
      if (auto event = takeEvent()) return event;
      int timeout = -1;
      if (deadline) {
        const std::uint64_t at = now();
        if (at >= *deadline) return std::nullopt;
        timeout = static_cast<int>(std::min<std::uint64_t>(*deadline - at, INT_MAX));
      }
      if (gone_) {
        waitForWakeUp(timeout);
        continue;
      }
      while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
      wl_display_flush(display_);
      pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      const int ready = poll(fds, 2, timeout);
      if (ready > 0 && (fds[0].revents & POLLIN)) {
        wl_display_read_events(display_);
      } else {
        wl_display_cancel_read(display_);
      }
      if (ready > 0 && (fds[1].revents & POLLIN)) drainWakeUps();
      if (wl_display_dispatch_pending(display_) < 0 || (fds[0].revents & (POLLERR | POLLHUP))) lost();
      if (framePending_ && !gone_) sendFrame({});
    }
  }

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override {
    if (gone_ || !screen.pixels || screen.width <= 0 || screen.height <= 0) return;
    screen_ = screen;
    const Size size{screen.width, screen.height};
    if (!shown_ || size != device_) {
      shown_ = true; // the window appears with the device's first frame
      device_ = size;
      layout();
    }
    damage_ = join(damage_, {std::max(changed.top, 0), std::min(changed.bottom, size.height)});
    sendFrame(changed);
  }

  void inject(const Event& event) override {
    {
      const std::lock_guard lock(mutex_);
      injected_.push_back(event);
    }
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) [[maybe_unused]]
      auto written = write(wakeFd_, &one, sizeof one);
  }

  bool hasFeature(Feature feature) const override {
    return feature == Feature::modalBox || feature == Feature::realTime;
  }
  std::string name() const override { return "wayland"; }

private:
  bool fullScreen() const { return !options_.aboutMode && !options_.windowed; }

  // One line naming the display and the reason, as the other backends say it.
  static bool fail(const char* why) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "vorlex: cannot use the display \"%s\": %s\n", name ? name : "wayland-0", why);
    return false;
  }

  static gdi::device::RowSpan join(gdi::device::RowSpan a, gdi::device::RowSpan b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
  }

  // One black pixel, which the compositor stretches over the whole window.
  wl_buffer* blackPixel() {
    const int fd = memfd_create("vorlex-black", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, 4) != 0) { // a new memory file reads as zeros: black
      close(fd);
      return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, 4);
    close(fd);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    return buffer;
  }

  // The device's frame to the compositor: only the rows that changed since
  // the last one it got; nothing when none did.
  void sendFrame(gdi::device::RowSpan changed) {
    if (damage_.empty() && !framePending_) return;
    wl_buffer* buffer = buffers_->take(screen_, changed);
    if (!buffer) {
      framePending_ = true; // sent when the compositor gives a picture back
      return;
    }
    framePending_ = false;
    wl_surface_attach(picture_, buffer, 0, 0);
    if (!damage_.empty())
      wl_surface_damage_buffer(picture_, 0, damage_.top, device_.width, damage_.bottom - damage_.top);
    damage_ = {};
    wl_surface_commit(picture_);
    wl_display_flush(display_);
  }

  Size windowSize() const {
    if (window_.width > 0 && window_.height > 0) return window_;
    return {device_.width * kWindowScale, device_.height * kWindowScale};
  }

  // Places the picture in the window: a whole-number scale, centred, black
  // around it.
  void layout() {
    const Size window = windowSize();
    where_ = sdl::placement(window, device_);
    if (where_.width > 0 && where_.height > 0) {
      wp_viewport_set_destination(pictureViewport_, where_.width, where_.height);
      wl_subsurface_set_position(subsurface_, where_.x, where_.y);
    }
    wl_surface_commit(picture_);
    if (shown_) {
      wl_surface_attach(background_, black_, 0, 0);
      wl_surface_damage_buffer(background_, 0, 0, 1, 1);
      wp_viewport_set_destination(backgroundViewport_, window.width, window.height);
    }
    wl_surface_commit(background_);
    wl_display_flush(display_);
  }

  std::optional<Event> takeEvent() {
    if (!events_.empty()) {
      Event event = std::move(events_.front());
      events_.pop_front();
      return event;
    }
    const std::lock_guard lock(mutex_);
    if (injected_.empty()) return std::nullopt;
    Event event = std::move(injected_.front());
    injected_.pop_front();
    return event;
  }

  void drainWakeUps() {
    std::uint64_t count = 0;
    [[maybe_unused]] auto got = read(wakeFd_, &count, sizeof count);
  }

  void waitForWakeUp(int timeout) {
    pollfd fd{wakeFd_, POLLIN, 0};
    if (poll(&fd, 1, timeout) > 0) drainWakeUps();
  }

  // The compositor is gone: the run is asked to close, once.
  void lost() {
    if (gone_) return;
    gone_ = true;
    Event event;
    event.type = Event::Type::close;
    events_.push_back(event);
  }

  void tap(int button) {
    Point at{pointerAt_.x, pointerAt_.y};
    if (pointerSurface_ == picture_)
      at = {at.x + where_.x, at.y + where_.y};
    else if (pointerSurface_ != background_)
      return;
    const auto point = sdl::tappedPixel(at, where_, device_, options_.aboutMode);
    if (!point) return;
    Event event;
    event.type = Event::Type::tap;
    event.x = point->x;
    event.y = point->y;
    event.button = button;
    events_.push_back(event);
  }

  void key(std::uint32_t linuxKey, bool down) {
    if (linuxKey == KEY_LEFTALT || linuxKey == KEY_RIGHTALT) altDown_ = down;
    if (!down) return;
    const std::uint32_t code = wayland::virtualKey(linuxKey);
    Event event;
    event.type = Event::Type::key;
    event.keyCode = code;
    event.alt = altDown_;
    event.character = controlCharacter(code);
    events_.push_back(event);
  }

  // ---- what the compositor tells us --------------------------------------

  static WaylandBackend& self(void* data) { return *static_cast<WaylandBackend*>(data); }

  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    WaylandBackend& b = self(data);
    const auto bind = [&](const wl_interface* kind, std::uint32_t most) {
      return wl_registry_bind(registry, name, kind, std::min(version, most));
    };
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
      b.compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
      b.subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
      b.shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
      b.wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
      xdg_wm_base_add_listener(b.wmBase_, &kWmBaseListener, &b);
    } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
      b.viewporter_ = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !b.seat_) {
      b.seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 1));
      wl_seat_add_listener(b.seat_, &kSeatListener, &b);
    }
  }
  static void globalRemoved(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kRegistryListener{global, globalRemoved};

  static void ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
  static constexpr xdg_wm_base_listener kWmBaseListener{ping};

  static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    WaylandBackend& b = self(data);
    xdg_surface_ack_configure(surface, serial);
    const bool resized = b.pendingWindow_ != b.window_;
    b.window_ = b.pendingWindow_;
    if (!b.configured_ || resized) b.layout();
    b.configured_ = true;
    // Like a focus change: a window that never had the activation does not
    // lose it.
    if (b.pendingActive_ != b.active_) {
      b.active_ = b.pendingActive_;
      Event event;
      event.type = Event::Type::activation;
      event.active = b.active_;
      b.events_.push_back(event);
    }
  }
  static constexpr xdg_surface_listener kXdgSurfaceListener{surfaceConfigure};

  static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                wl_array* states) {
    WaylandBackend& b = self(data);
    b.pendingWindow_ = {width, height};
    bool active = false;
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
      if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) active = true;
    }
    b.pendingActive_ = active;
  }
  static void toplevelClose(void* data, xdg_toplevel*) {
    Event event;
    event.type = Event::Type::close;
    self(data).events_.push_back(event);
  }
  static constexpr xdg_toplevel_listener kToplevelListener{toplevelConfigure, toplevelClose, nullptr, nullptr};

  static void capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
    WaylandBackend& b = self(data);
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !b.pointer_) {
      b.pointer_ = wl_seat_get_pointer(seat);
      wl_pointer_add_listener(b.pointer_, &kPointerListener, &b);
    } else if (!(caps & WL_SEAT_CAPABILITY_POINTER)) {
      destroyWith(b.pointer_, wl_pointer_destroy);
    }
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !b.keyboard_) {
      b.keyboard_ = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(b.keyboard_, &kKeyboardListener, &b);
    } else if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD)) {
      destroyWith(b.keyboard_, wl_keyboard_destroy);
    }
  }
  static constexpr wl_seat_listener kSeatListener{capabilities, nullptr};

  static void pointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                           wl_fixed_t x, wl_fixed_t y) {
    WaylandBackend& b = self(data);
    b.pointerSurface_ = surface;
    b.pointerAt_ = {wl_fixed_to_int(x), wl_fixed_to_int(y)};
    if (!b.options_.aboutMode) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0); // hidden over the show
  }
  static void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    self(data).pointerSurface_ = nullptr;
  }
  static void pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    self(data).pointerAt_ = {wl_fixed_to_int(x), wl_fixed_to_int(y)};
  }
  static void pointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                            std::uint32_t state) {
    if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
    if (button == BTN_LEFT) self(data).tap(1);
    if (button == BTN_RIGHT) self(data).tap(2);
  }
  static void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
  static constexpr wl_pointer_listener kPointerListener{pointerEnter, pointerLeave, pointerMotion, pointerButton,
                                                        pointerAxis,  nullptr,      nullptr,       nullptr,
                                                        nullptr,      nullptr};

  static void keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }
  static void keyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) { self(data).altDown_ = false; }
  static void keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                          std::uint32_t state) {
    self(data).key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
  }
  static void modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                        std::uint32_t) {}
  static constexpr wl_keyboard_listener kKeyboardListener{keymap,      keyboardEnter, keyboardLeave,
                                                          keyboardKey, modifiers,     nullptr};

  WaylandOptions options_;
  std::chrono::steady_clock::time_point start_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_surface* background_ = nullptr; // the window: one black pixel stretched over it
  wp_viewport* backgroundViewport_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_buffer* black_ = nullptr;
  wl_surface* picture_ = nullptr; // the device screen, scaled by the compositor
  wp_viewport* pictureViewport_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  std::unique_ptr<wayland::ScreenBuffers> buffers_;

  bool configured_ = false;
  bool shown_ = false;
  bool gone_ = false;
  Size pendingWindow_;
  Size window_; // as the compositor asks; 0 x 0: ours to choose
  bool pendingActive_ = false;
  bool active_ = false;
  Size device_{gdi::device::kDefaultScreenWidth, gdi::device::kDefaultScreenHeight};
  Rect where_;
  gdi::device::Pixels32 screen_;
  gdi::device::RowSpan damage_; // rows changed since the compositor's last frame
  bool framePending_ = false;

  wl_surface* pointerSurface_ = nullptr;
  Point pointerAt_;
  bool altDown_ = false;

  std::deque<Event> events_; // from the compositor, UI thread only
  int wakeFd_ = -1;
  std::mutex mutex_;
  std::deque<Event> injected_;
};

} // namespace

WaylandOptions waylandOptionsFromEnvironment(bool aboutMode) {
  WaylandOptions options;
  options.aboutMode = aboutMode;
  const char* windowed = std::getenv("VORLEX_WINDOWED");
  options.windowed = windowed && std::strcmp(windowed, "1") == 0;
  return options;
}

std::unique_ptr<Backend> makeWaylandBackend(const WaylandOptions& options) {
  auto backend = std::make_unique<WaylandBackend>(options);
  if (!backend->open()) return nullptr;
  return backend;
}

} // namespace backend
