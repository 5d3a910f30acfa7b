/*
 * Stacks two surfaces, a black background that carries the role and the device screen as its
 * synchronized subsurface, and leaves scaling to the compositor through viewports. fit() sets the
 * geometry and show() supplies the pixels. Both commit the screen first and the background last,
 * because the child's new state is held until its parent commits.
 */
#include "platform/backend/wayland/wayland_view.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>

namespace backend::wayland {

ScreenView::ScreenView(const ViewMakings& makings, const std::function<void(wl_surface*)>& giveRole)
    : black_(makings.black) {
  background_ = wl_compositor_create_surface(makings.compositor);
  backgroundViewport_ = wp_viewporter_get_viewport(makings.viewporter, background_);
  giveRole(background_);
  screen_ = wl_compositor_create_surface(makings.compositor);
  screenViewport_ = wp_viewporter_get_viewport(makings.viewporter, screen_);
  subsurface_ = wl_subcompositor_get_subsurface(makings.subcompositor, screen_, background_);
  // Synchronized: each frame goes with a commit of the surface under it, as
  // sway redraws an overlay's screen only for its overlay's commits.
}

// The role object made in giveRole is not destroyed here; xdg-shell requires it to go before its
// wl_surface.
ScreenView::~ScreenView() {
  wp_viewport_destroy(screenViewport_);
  wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(screen_);
  wp_viewport_destroy(backgroundViewport_);
  wl_surface_destroy(background_);
}

Point ScreenView::inView(const wl_surface* surface, Point at) const {
  // With where_ at 100, 50, the point 10, 20 on the screen's surface becomes 110, 70. The
  // background's origin is the view's own.
  if (surface == screen_) return {at.x + where_.x, at.y + where_.y};
  return at;
}

void ScreenView::fit(Size host, Size device, bool visible) {
  where_ = placement(host, device);
  if (where_.width > 0 && where_.height > 0) {
    wp_viewport_set_destination(screenViewport_, where_.width, where_.height);
    wl_subsurface_set_position(subsurface_, where_.x, where_.y);
  }
  wl_surface_commit(screen_);
  if (visible && host.width > 0 && host.height > 0) {
    wl_surface_attach(background_, black_, 0, 0);
    wl_surface_damage_buffer(background_, 0, 0, kBlackSide, kBlackSide);
    // The source starts at 1, 1 and spans 4 - 2 = 2 pixels each way, leaving a one-pixel black rim
    // outside it.
    const wl_fixed_t edge = wl_fixed_from_int(1);
    const wl_fixed_t middle = wl_fixed_from_int(kBlackSide - 2);
    wp_viewport_set_source(backgroundViewport_, edge, edge, middle, middle);
    wp_viewport_set_destination(backgroundViewport_, host.width, host.height);
  }
  wl_surface_commit(background_);
}

void ScreenView::show(wl_buffer* buffer, gdi::device::RowSpan changed, Size device) {
  // A place configured late is handed the last buffer with an empty span, yet its surface has no
  // content, so every row counts as damaged.
  if (!screenShown_) changed = {0, device.height};
  screenShown_ = true;
  wl_surface_attach(screen_, buffer, 0, 0);
  if (!changed.empty())
    wl_surface_damage_buffer(screen_, 0, changed.top, device.width, changed.bottom - changed.top);
  wl_surface_commit(screen_);
  wl_surface_commit(background_);
}

} // namespace backend::wayland
