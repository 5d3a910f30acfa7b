#include "platform/backend/wayland/wayland_backend.h"

#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/event_inbox.h"
#include "platform/backend/shared/failure.h"
#include "platform/backend/shared/pointer_wake.h"
#include "platform/backend/wayland/wayland_buffers.h"
#include "platform/backend/wayland/wayland_keys.h"
#include "platform/backend/wayland/wayland_view.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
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
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace backend {
namespace {


constexpr std::int32_t kWindowScale = 2; // a window shows the device at twice its size

template <typename T>
void destroyWith(T*& object, void (*destroy)(T*)) {
  if (object) destroy(object);
  object = nullptr;
}

class WaylandBackend;

void releaseOutput(wl_output* output) {
  if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output);
  else
    wl_output_destroy(output);
}

// Where the show is seen: the one window, or the overlay on one output.
struct Place {
  WaylandBackend* backend = nullptr;
  std::unique_ptr<wayland::ScreenView> view;
  Size size; // as the compositor gave it; 0 x 0 for a window: ours to choose
  bool configured = false;
  // a window
  xdg_surface* xdgSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  Size pendingSize;
  bool pendingActive = false;
  // an output's overlay
  std::uint32_t outputName = 0;
  wl_output* output = nullptr;
  zwlr_layer_surface_v1* overlay = nullptr;

  ~Place() {
    destroyWith(toplevel, xdg_toplevel_destroy);
    destroyWith(xdgSurface, xdg_surface_destroy);
    destroyWith(overlay, zwlr_layer_surface_v1_destroy);
    view.reset();
    if (output) releaseOutput(output);
  }
};

class WaylandBackend final : public Backend {
public:
  WaylandBackend(const WaylandOptions& options, std::string* failure)
      : options_(options), failure_(failure), start_(std::chrono::steady_clock::now()) {}
  WaylandBackend(const WaylandBackend&) = delete;
  WaylandBackend& operator=(const WaylandBackend&) = delete;

  ~WaylandBackend() override {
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
      wl_display_flush(display_);
      wl_display_disconnect(display_);
    }
    if (wakeFd_ >= 0) close(wakeFd_);
  }

  bool open() {
    display_ = wl_display_connect(options_.displays.wayland.empty() ? nullptr : options_.displays.wayland.c_str());
    if (!display_) return fail("no Wayland compositor runs there");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    if (wl_display_roundtrip(display_) < 0) return fail("the compositor went away");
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
      if (framePending_ && !gone_) sendFrame();
    }
  }

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override {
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

  void inject(const Event& event) override {
    injected_.push(event);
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
  // The show covers every output, each with an overlay of its own, where the
  // compositor has layer shell; otherwise it is one window.
  bool overlays() const { return fullScreen() && layerShell_; }

  // One line naming the display and the reason, as the other backends say it.
  bool fail(const char* why) const {
    const std::string& name = options_.displays.wayland;
    reportFailure(failure_, "cannot use the display \"" + (name.empty() ? std::string("wayland-0") : name) +
                                "\": " + why);
    return false;
  }

  static gdi::device::RowSpan join(gdi::device::RowSpan a, gdi::device::RowSpan b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
  }

  // A few black pixels, which the compositor stretches over every place.
  wl_buffer* blackPixel() {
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

  std::unique_ptr<wayland::ScreenView> makeView(const std::function<void(wl_surface*)>& giveRole) const {
    return std::make_unique<wayland::ScreenView>(
        wayland::ViewMakings{compositor_, subcompositor_, viewporter_, black_}, giveRole);
  }

  void addWindow() {
    auto place = std::make_unique<Place>();
    place->backend = this;
    place->view = makeView([&](wl_surface* surface) {
      place->xdgSurface = xdg_wm_base_get_xdg_surface(wmBase_, surface);
      xdg_surface_add_listener(place->xdgSurface, &kXdgSurfaceListener, this);
      place->toplevel = xdg_surface_get_toplevel(place->xdgSurface);
      xdg_toplevel_add_listener(place->toplevel, &kToplevelListener, this);
      xdg_toplevel_set_title(place->toplevel, "Vorlex");
      xdg_toplevel_set_app_id(place->toplevel, "vorlex");
      if (fullScreen()) xdg_toplevel_set_fullscreen(place->toplevel, nullptr);
    });
    wl_surface_commit(place->view->surface());
    places_.push_back(std::move(place));
  }

  // The show over the whole of one output, above its panels, with the
  // keyboard to itself.
  void addOverlay(std::uint32_t name, wl_output* output) {
    auto place = std::make_unique<Place>();
    place->backend = this;
    place->outputName = name;
    place->output = output;
    place->view = makeView([&](wl_surface* surface) {
      place->overlay = zwlr_layer_shell_v1_get_layer_surface(layerShell_, surface, output,
                                                             ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "vorlex");
      zwlr_layer_surface_v1_add_listener(place->overlay, &kOverlayListener, place.get());
      zwlr_layer_surface_v1_set_anchor(place->overlay,
                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                           ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
      zwlr_layer_surface_v1_set_exclusive_zone(place->overlay, -1); // over panels, not beside them
      zwlr_layer_surface_v1_set_keyboard_interactivity(place->overlay,
                                                       ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    });
    wl_surface_commit(place->view->surface());
    places_.push_back(std::move(place));
  }

  void forget(const Place* gone) {
    if (pointerPlace_ == gone) {
      pointerPlace_ = nullptr;
      pointerSurface_ = nullptr;
    }
    if (restingPlace_ == gone) restingPlace_ = nullptr;
  }

  void removePlace(const Place* gone) {
    forget(gone);
    std::erase_if(places_, [&](const auto& place) { return place.get() == gone; });
  }

  Place* placeOf(const wl_surface* surface) const {
    for (const auto& place : places_) {
      if (place->view->holds(surface)) return place.get();
    }
    return nullptr;
  }

  Size hostSize(const Place& place) const {
    if (place.size.width > 0 && place.size.height > 0) return place.size;
    return {device_.width * kWindowScale, device_.height * kWindowScale};
  }

  // Places the picture: a whole-number scale, centred, black around it.
  void layout(Place& place) {
    if (!place.configured) return;
    place.view->fit(hostSize(place), device_, shown_);
    wl_display_flush(display_);
  }

  // A place the compositor has just sized: fitted, and showing the frame
  // every other place shows.
  void configured(Place& place, Size size) {
    const bool refit = !place.configured || size != place.size;
    const bool fresh = !place.configured;
    place.size = size;
    place.configured = true;
    if (refit) layout(place);
    if (fresh && lastBuffer_) place.view->show(lastBuffer_, {}, device_);
    if (framePending_) sendFrame();
    wl_display_flush(display_);
  }

  // The device's frame to the compositor, one picture for every place: only
  // the rows that changed since the last one it got; nothing when none did.
  // Until a place is ready to show it, the frame waits (a picture taken for
  // no place would never be given back).
  void sendFrame() {
    if (damage_.empty() && !framePending_) return;
    const bool anywhere = std::ranges::any_of(places_, [](const auto& place) { return place->configured; });
    if (!anywhere) {
      framePending_ = true;
      return;
    }
    wl_buffer* buffer = buffers_->take(screen_, damage_);
    if (!buffer) {
      framePending_ = true; // sent when the compositor gives a picture back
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

  std::optional<Event> takeEvent() {
    if (!events_.empty()) {
      Event event = std::move(events_.front());
      events_.pop_front();
      return event;
    }
    return injected_.take();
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
    if (!pointerPlace_) return;
    const Rect where = pointerPlace_->view->where();
    const auto point = tappedPixel(pointerAt_, where, device_, options_.aboutMode);
    if (!point) return;
    Event event;
    event.type = Event::Type::tap;
    event.x = point->x;
    event.y = point->y;
    event.button = button;
    events_.push_back(event);
  }

  // The pointer is at pointerAt_ on pointerPlace_. Each output's overlay has
  // coordinates of its own, so the pointer rests where it first enters a
  // place, and again where it crosses into another: only a move within one
  // place counts. The show wakes as a tap where the pointer is ends it.
  void pointerMoved(bool entered) {
    if (options_.aboutMode || woken_ || !pointerPlace_) return;
    if (entered && pointerPlace_ != restingPlace_) {
      restingPlace_ = pointerPlace_;
      wake_ = PointerWake{};
      wake_.restAt(pointerAt_.x, pointerAt_.y);
      return;
    }
    if (!wake_.movedTo(pointerAt_.x, pointerAt_.y)) return;
    woken_ = true;
    tap(1);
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

  Place& window() { return *places_.front(); }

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
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && b.fullScreen()) {
      b.layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 3));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && b.fullScreen()) {
      auto* output = static_cast<wl_output*>(bind(&wl_output_interface, 3));
      if (b.ready_ && b.overlays())
        b.addOverlay(name, output);
      else
        b.outputs_.emplace_back(name, output);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !b.seat_) {
      b.seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 1));
      wl_seat_add_listener(b.seat_, &kSeatListener, &b);
    }
  }
  static void globalRemoved(void* data, wl_registry*, std::uint32_t name) {
    WaylandBackend& b = self(data);
    for (const auto& place : b.places_) {
      if (place->output && place->outputName == name) {
        b.removePlace(place.get());
        break;
      }
    }
    std::erase_if(b.outputs_, [&](auto& output) {
      if (output.first != name) return false;
      releaseOutput(output.second);
      return true;
    });
  }
  static constexpr wl_registry_listener kRegistryListener{global, globalRemoved};

  static void ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
  static constexpr xdg_wm_base_listener kWmBaseListener{ping};

  static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    WaylandBackend& b = self(data);
    xdg_surface_ack_configure(surface, serial);
    Place& window = b.window();
    b.configured(window, window.pendingSize);
    // Like a focus change: a window that never had the activation does not
    // lose it.
    if (window.pendingActive != b.active_) {
      b.active_ = window.pendingActive;
      Event event;
      event.type = Event::Type::activation;
      event.active = b.active_;
      b.events_.push_back(event);
    }
  }
  static constexpr xdg_surface_listener kXdgSurfaceListener{surfaceConfigure};

  static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                wl_array* states) {
    Place& window = self(data).window();
    window.pendingSize = {width, height};
    bool active = false;
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
      if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) active = true;
    }
    window.pendingActive = active;
  }
  static void toplevelClose(void* data, xdg_toplevel*) {
    Event event;
    event.type = Event::Type::close;
    self(data).events_.push_back(event);
  }
  static constexpr xdg_toplevel_listener kToplevelListener{toplevelConfigure, toplevelClose, nullptr, nullptr};

  static void overlayConfigure(void* data, zwlr_layer_surface_v1* overlay, std::uint32_t serial,
                               std::uint32_t width, std::uint32_t height) {
    zwlr_layer_surface_v1_ack_configure(overlay, serial);
    auto& place = *static_cast<Place*>(data);
    place.backend->configured(place, {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
  }
  // The compositor takes the overlay away (its output is going): the output
  // keeps its name until the registry says it is gone.
  static void overlayClosed(void* data, zwlr_layer_surface_v1*) {
    auto* place = static_cast<Place*>(data);
    place->backend->forget(place);
    destroyWith(place->overlay, zwlr_layer_surface_v1_destroy);
    place->configured = false;
  }
  static constexpr zwlr_layer_surface_v1_listener kOverlayListener{overlayConfigure, overlayClosed};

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
    b.pointerPlace_ = b.placeOf(surface);
    if (!b.pointerPlace_) return;
    b.pointerAt_ = b.pointerPlace_->view->inView(surface, {wl_fixed_to_int(x), wl_fixed_to_int(y)});
    if (!b.options_.aboutMode) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0); // hidden over the show
    b.pointerMoved(true);
  }
  static void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
    WaylandBackend& b = self(data);
    if (b.pointerSurface_ != surface) return;
    b.pointerSurface_ = nullptr;
    b.pointerPlace_ = nullptr;
  }
  static void pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    WaylandBackend& b = self(data);
    if (!b.pointerPlace_) return;
    b.pointerAt_ = b.pointerPlace_->view->inView(b.pointerSurface_, {wl_fixed_to_int(x), wl_fixed_to_int(y)});
    b.pointerMoved(false);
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
  std::string* failure_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_buffer* black_ = nullptr;
  std::unique_ptr<wayland::ScreenBuffers> buffers_;

  bool ready_ = false;
  std::vector<std::pair<std::uint32_t, wl_output*>> outputs_; // announced before the shell could be known
  std::vector<std::unique_ptr<Place>> places_;                // the window first, when there is one

  bool shown_ = false;
  bool gone_ = false;
  bool active_ = false;
  Size device_{gdi::device::kDefaultScreenWidth, gdi::device::kDefaultScreenHeight};
  gdi::device::Pixels32 screen_;
  gdi::device::RowSpan damage_;     // rows changed since the compositor's last frame
  wl_buffer* lastBuffer_ = nullptr; // the last frame, for a place that comes later
  bool framePending_ = false;

  wl_surface* pointerSurface_ = nullptr;
  Place* pointerPlace_ = nullptr;
  Point pointerAt_; // in pointerPlace_'s coordinates
  const Place* restingPlace_ = nullptr;
  PointerWake wake_;
  bool woken_ = false;
  bool altDown_ = false;

  std::deque<Event> events_; // from the compositor, UI thread only
  int wakeFd_ = -1;
  EventInbox injected_;
};

} // namespace

std::unique_ptr<Backend> makeWaylandBackend(const WaylandOptions& options, std::string* failure) {
  auto backend = std::make_unique<WaylandBackend>(options, failure);
  if (!backend->open()) return nullptr;
  return backend;
}

} // namespace backend
