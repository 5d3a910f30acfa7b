/*
 * Computes where the device screen sits in a host area and maps host points back through that same
 * rectangle. Placement prefers a whole-number scale and shrinks only when not even 1 fits.
 * Rectangles include their left and top edges but not their right and bottom ones, and products
 * and sums that could overflow 32 bits are taken in 64.
 */
#include "platform/backend/shared/host_geometry.h"

#include <algorithm>

namespace backend {
namespace {

bool empty(Size size) { return size.width <= 0 || size.height <= 0; }

// An odd remainder leaves its extra pixel on the right or bottom.
std::int32_t centred(std::int32_t outer, std::int32_t inner) { return (outer - inner) / 2; }

} // namespace

std::int32_t wholeScale(Size host, Size device) {
  if (empty(host) || empty(device)) return 0;
  // The tighter side decides: 640x480 in 1920x1080 gives min(3, 2) = 2, placed as 1280x960 at
  // (320, 60).
  return std::min(host.width / device.width, host.height / device.height);
}

Rect placement(Size host, Size device) {
  if (empty(host) || empty(device)) return {};
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (const std::int32_t scale = wholeScale(host, device); scale > 0) {
    width = std::int64_t{device.width} * scale;
    height = std::int64_t{device.height} * scale;
  } else if (std::int64_t{host.width} * device.height <= std::int64_t{host.height} * device.width) {
    // The host is narrower than the device's shape: the width decides.
    width = host.width;
    // For 320x240 in 300x400 the width stays 300 and the height becomes 300 * 240 / 320 = 225. At
    // least 1 keeps a very flat result visible.
    height = std::max<std::int64_t>(1, std::int64_t{host.width} * device.height / device.width);
  } else {
    height = host.height;
    width = std::max<std::int64_t>(1, std::int64_t{host.height} * device.width / device.height);
  }
  const auto w = static_cast<std::int32_t>(width);
  const auto h = static_cast<std::int32_t>(height);
  return {centred(host.width, w), centred(host.height, h), w, h};
}

Rect placementIn(Rect area, Size device) {
  Rect where = placement({area.width, area.height}, device);
  if (where.width <= 0 || where.height <= 0) return {};
  where.x += area.x;
  where.y += area.y;
  return where;
}

bool contains(Rect outer, Rect inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         std::int64_t{inner.x} + inner.width <= std::int64_t{outer.x} + outer.width &&
         std::int64_t{inner.y} + inner.height <= std::int64_t{outer.y} + outer.height;
}

std::optional<std::size_t> areaAt(Point host, std::span<const Rect> areas) {
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // The point is tested as a 1x1 rectangle, so one on an area's right or bottom edge is outside.
    if (contains(areas[i], {host.x, host.y, 1, 1})) return i;
  }
  return std::nullopt;
}

Coverage shareCoverage(Rect window, std::span<const Rect> monitors) {
  Coverage coverage;
  std::vector<Rect> seen;
  for (const Rect& monitor : monitors) {
    if (monitor.width <= 0 || monitor.height <= 0 || std::find(seen.begin(), seen.end(), monitor) != seen.end())
      continue;
    seen.push_back(monitor);
    // A monitor only partly covered by the window counts as elsewhere.
    if (contains(window, monitor)) {
      coverage.inWindow.push_back({monitor.x - window.x, monitor.y - window.y, monitor.width, monitor.height});
    } else {
      coverage.elsewhere.push_back(monitor);
    }
  }
  return coverage;
}

std::optional<Point> hostToDevice(Point host, Rect where, Size device) {
  if (where.width <= 0 || where.height <= 0 || empty(device)) return std::nullopt;
  const std::int64_t dx = std::int64_t{host.x} - where.x;
  const std::int64_t dy = std::int64_t{host.y} - where.y;
  if (dx < 0 || dy < 0 || dx >= where.width || dy >= where.height) return std::nullopt;
  // Since dx stays below where.width, the result stays below the device's width: 639 in a place
  // 640 wide maps to 319 of 320.
  return Point{static_cast<std::int32_t>(dx * device.width / where.width),
               static_cast<std::int32_t>(dy * device.height / where.height)};
}

std::optional<Point> hostToNearestDevice(Point host, Rect where, Size device) {
  if (where.width <= 0 || where.height <= 0 || empty(device)) return std::nullopt;
  const auto clamp = [](std::int32_t value, std::int32_t low, std::int32_t length) {
    // The upper limit is the last pixel inside, so hostToDevice() accepts the clamped point.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, low, std::int64_t{low} + length - 1));
  };
  return hostToDevice({clamp(host.x, where.x, where.width), clamp(host.y, where.y, where.height)}, where, device);
}

std::optional<Point> tappedPixel(Point host, Rect where, Size device, bool aboutPage) {
  return aboutPage ? hostToDevice(host, where, device) : hostToNearestDevice(host, where, device);
}

std::int32_t windowScale(Size usable, Size device, std::int32_t preferred) {
  // A device too big for the usable room has whole scale 0, raised here to 1, so the window may
  // exceed that room.
  return std::max(1, std::min(preferred, wholeScale(usable, device)));
}

} // namespace backend
