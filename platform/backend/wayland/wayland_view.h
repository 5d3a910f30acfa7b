#pragma once
// One place the device screen is shown: a surface filled with black (a few
// pixels the compositor stretches) and, above it, the device's screen in a
// subsurface the compositor scales by a whole number and centres. Whoever
// makes a view gives its surface a role (a window, or an overlay on one
// output) and tells it the size the compositor gave that role.

#include "platform/backend/shared/host_geometry.h"
#include "platform/gdi/wiring.h"

#include <cstdint>
#include <functional>

struct wl_buffer;
struct wl_compositor;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;

namespace backend::wayland {

// What every view is made with; the black buffer (kBlackSide square) stays
// its maker's.
struct ViewMakings {
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wp_viewporter* viewporter = nullptr;
  wl_buffer* black = nullptr;
};

class ScreenView {
public:
  // The black buffer's side: the compositor is shown only its middle, so a
  // renderer that samples a little past the edge as it stretches (pixman does
  // at sizes that do not divide evenly) still finds black there.
  static constexpr std::int32_t kBlackSide = 4;

  // `giveRole` makes the surface a window or an overlay; the screen's surface becomes
  // its child once it has that role.
  ScreenView(const ViewMakings& makings, const std::function<void(wl_surface*)>& giveRole);
  ~ScreenView();
  ScreenView(const ScreenView&) = delete;
  ScreenView& operator=(const ScreenView&) = delete;

  // The surface that takes the role; the screen's surface is its child.
  wl_surface* surface() const { return background_; }
  bool holds(const wl_surface* surface) const { return surface == background_ || surface == screen_; }

  // A point on one of the view's surfaces, in the view's own coordinates.
  Point inView(const wl_surface* surface, Point at) const;

  // Places a device screen of `device` in `host` (the role's size) at a
  // whole-number scale, centred; `visible` maps the black under it.
  void fit(Size host, Size device, bool visible);

  // Hands `buffer` to the screen's surface, rows `changed` new since the last one
  // (every row the first time).
  void show(wl_buffer* buffer, gdi::device::RowSpan changed, Size device);

  Rect where() const { return where_; }

private:
  wl_surface* background_ = nullptr;
  wp_viewport* backgroundViewport_ = nullptr;
  wl_surface* screen_ = nullptr;
  wp_viewport* screenViewport_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wl_buffer* black_ = nullptr;
  Rect where_;
  bool screenShown_ = false;
};

} // namespace backend::wayland
