#pragma once
// The Wayland backend's one class, for the backend's own files. As SDL's
// video drivers are, its parts lie apart: the connection, its waits and the
// factory in wayland_backend.cpp, the globals in wayland_registry.cpp, the
// window and the outputs' overlays in wayland_places.cpp, input in
// wayland_input.cpp, the buffers and present in wayland_present.cpp.

#include "platform/backend/wayland/wayland_backend.h"

#include "platform/backend/shared/event_inbox.h"
#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/pointer_wake.h"
#include "platform/backend/wayland/wayland_buffers.h"
#include "platform/backend/wayland/wayland_view.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend::wayland {

inline constexpr std::int32_t kWindowScale = 2; // a window shows the device at twice its size

template <typename T>
void destroyWith(T*& object, void (*destroy)(T*)) {
  if (object) destroy(object);
  object = nullptr;
}

class WaylandBackend;

inline void releaseOutput(wl_output* output) {
  if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output);
  else
    wl_output_destroy(output);
}

// Where the show is seen: the one window, or the overlay on one output.
struct Place {
  WaylandBackend* backend = nullptr;
  std::unique_ptr<ScreenView> view;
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

  ~WaylandBackend() override;

  bool open();

  std::uint64_t now() override;

  std::optional<Event> wait(std::optional<std::uint64_t> deadline) override;

  using Backend::present;
  void present(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed) override;

  void inject(const Event& event) override;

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
  bool fail(const char* why) const;

  static gdi::device::RowSpan join(gdi::device::RowSpan a, gdi::device::RowSpan b);

  // A few black pixels, which the compositor stretches over every place.
  wl_buffer* blackPixel();

  std::unique_ptr<ScreenView> makeView(const std::function<void(wl_surface*)>& giveRole) const;

  void addWindow();

  // The show over the whole of one output, above its panels, with the
  // keyboard to itself.
  void addOverlay(std::uint32_t name, wl_output* output);

  void forget(const Place* gone);

  void removePlace(const Place* gone);

  Place* placeOf(const wl_surface* surface) const;

  Size hostSize(const Place& place) const;

  // Places the device screen: a whole-number scale, centred, black around it.
  void layout(Place& place);

  // A place the compositor has just sized: fitted, and showing the frame
  // every other place shows.
  void configured(Place& place, Size size);

  // The device's frame to the compositor, one copy of the screen for every place: only
  // the rows that changed since the last one it got; nothing when none did.
  // Until a place is ready to show it, the frame waits (a copy taken for
  // no place would never be given back).
  void sendFrame();

  std::optional<Event> takeEvent();

  void drainWakeUps();

  void waitForWakeUp(int timeout);

  // The compositor is gone: the run is asked to close, once.
  void lost();

  void tap(int button);

  // The pointer is at pointerAt_ on pointerPlace_. Each output's overlay has
  // coordinates of its own, so the pointer rests where it first enters a
  // place, and again where it crosses into another: only a move within one
  // place counts. The show wakes as a tap where the pointer is ends it.
  void pointerMoved(bool entered);

  void key(std::uint32_t linuxKey, bool down);

  // ---- what the compositor tells us --------------------------------------

  static WaylandBackend& self(void* data) { return *static_cast<WaylandBackend*>(data); }

  Place& window() { return *places_.front(); }

  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void globalRemoved(void* data, wl_registry*, std::uint32_t name);
  static constexpr wl_registry_listener kRegistryListener{global, globalRemoved};

  static void ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
  static constexpr xdg_wm_base_listener kWmBaseListener{ping};

  static void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
  static constexpr xdg_surface_listener kXdgSurfaceListener{surfaceConfigure};

  static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                wl_array* states);
  static void toplevelClose(void* data, xdg_toplevel*);
  static constexpr xdg_toplevel_listener kToplevelListener{toplevelConfigure, toplevelClose, nullptr, nullptr};

  static void overlayConfigure(void* data, zwlr_layer_surface_v1* overlay, std::uint32_t serial,
                               std::uint32_t width, std::uint32_t height);
  // The compositor takes the overlay away (its output is going): the output
  // keeps its name until the registry says it is gone.
  static void overlayClosed(void* data, zwlr_layer_surface_v1*);
  static constexpr zwlr_layer_surface_v1_listener kOverlayListener{overlayConfigure, overlayClosed};

  static void capabilities(void* data, wl_seat* seat, std::uint32_t caps);
  static constexpr wl_seat_listener kSeatListener{capabilities, nullptr};

  static void pointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface,
                           wl_fixed_t x, wl_fixed_t y);
  static void pointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface);
  static void pointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y);
  static void pointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                            std::uint32_t state);
  static void pointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
  static constexpr wl_pointer_listener kPointerListener{pointerEnter, pointerLeave, pointerMotion, pointerButton,
                                                        pointerAxis,  nullptr,      nullptr,       nullptr,
                                                        nullptr,      nullptr};

  static void keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }
  static void keyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
  static void keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) { self(data).altDown_ = false; }
  static void keyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                          std::uint32_t state);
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
  std::unique_ptr<ScreenBuffers> buffers_;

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

} // namespace backend::wayland
