// The Wayland backend's globals: what the compositor offers, bound as it
// announces it; outputs that come and go.

#include "platform/backend/wayland/wayland_backend_class.h"

#include <algorithm>
#include <cstring>

namespace backend::wayland {

// Runs once for each global announced, including those that appear later. One that matches no
// branch, or fails the extra condition of its branch, stays unbound.
void WaylandBackend::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
  WaylandBackend& b = self(data);
  // Binding above the announced version is a protocol error, so the lower of the two is taken:
  // announced 6 with `most` 4 binds 4, announced 2 binds 2.
  const auto bind = [&](const wl_interface* kind, std::uint32_t most) {
    return wl_registry_bind(registry, name, kind, std::min(version, most));
  };
  // Version 4 added wl_surface.damage_buffer, which ScreenView calls; an older compositor global
  // leaves compositor_ unset.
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
    // An output that arrives once overlays are in use gets its overlay at once; otherwise it waits
    // in outputs_ with its registry name, by which globalRemoved finds it.
    if (b.ready_ && b.overlays())
      b.addOverlay(name, output);
    else
      b.outputs_.emplace_back(name, output);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !b.seat_) {
    // The first seat is kept; others announced while it is set are ignored.
    b.seat_ = static_cast<wl_seat*>(bind(&wl_seat_interface, 1));
    wl_seat_add_listener(b.seat_, &kSeatListener, &b);
  }
}

void WaylandBackend::globalRemoved(void* data, wl_registry*, std::uint32_t name) {
  WaylandBackend& b = self(data);
  // A place without an output is passed over whatever its outputName holds. removePlace erases
  // from places_, which invalidates this loop's iterators, so the loop must end right after it.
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

} // namespace backend::wayland
