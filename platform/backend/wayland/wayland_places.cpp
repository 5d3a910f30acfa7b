// The Wayland backend's places: the one window, or an overlay on each output,
// and what the compositor says of their size and activation.

#include "platform/backend/wayland/wayland_backend_class.h"

namespace backend::wayland {

void WaylandBackend::addWindow() {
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
void WaylandBackend::addOverlay(std::uint32_t name, wl_output* output) {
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

void WaylandBackend::forget(const Place* gone) {
  if (pointerPlace_ == gone) {
    pointerPlace_ = nullptr;
    pointerSurface_ = nullptr;
  }
  if (restingPlace_ == gone) restingPlace_ = nullptr;
}

void WaylandBackend::removePlace(const Place* gone) {
  forget(gone);
  std::erase_if(places_, [&](const auto& place) { return place.get() == gone; });
}

Place* WaylandBackend::placeOf(const wl_surface* surface) const {
  for (const auto& place : places_) {
    if (place->view->holds(surface)) return place.get();
  }
  return nullptr;
}

Size WaylandBackend::hostSize(const Place& place) const {
  if (place.size.width > 0 && place.size.height > 0) return place.size;
  return {device_.width * kWindowScale, device_.height * kWindowScale};
}

// Places the device screen: a whole-number scale, centred, black around it.
void WaylandBackend::layout(Place& place) {
  if (!place.configured) return;
  place.view->fit(hostSize(place), device_, shown_);
  wl_display_flush(display_);
}

// A place the compositor has just sized: fitted, and showing the frame
// every other place shows.
void WaylandBackend::configured(Place& place, Size size) {
  const bool refit = !place.configured || size != place.size;
  const bool fresh = !place.configured;
  place.size = size;
  place.configured = true;
  if (refit) layout(place);
  if (fresh && lastBuffer_) place.view->show(lastBuffer_, {}, device_);
  if (framePending_) sendFrame();
  wl_display_flush(display_);
}

void WaylandBackend::surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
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

void WaylandBackend::toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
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

void WaylandBackend::toplevelClose(void* data, xdg_toplevel*) {
  Event event;
  event.type = Event::Type::close;
  self(data).events_.push_back(event);
}

void WaylandBackend::overlayConfigure(void* data, zwlr_layer_surface_v1* overlay, std::uint32_t serial,
                                      std::uint32_t width, std::uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(overlay, serial);
  auto& place = *static_cast<Place*>(data);
  place.backend->configured(place, {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
}

// The compositor takes the overlay away (its output is going): the output
// keeps its name until the registry says it is gone.
void WaylandBackend::overlayClosed(void* data, zwlr_layer_surface_v1*) {
  auto* place = static_cast<Place*>(data);
  place->backend->forget(place);
  destroyWith(place->overlay, zwlr_layer_surface_v1_destroy);
  place->configured = false;
}

} // namespace backend::wayland
