#pragma once
// Where the device screen goes inside a host window, and back: whole-number
// scales, letterboxing, host points to device points. Pure arithmetic.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace backend {

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest whole number s with device * s inside host; 0 when the device
// does not fit even at 1 (or either size is empty).
std::int32_t wholeScale(Size host, Size device);

// The device screen's rectangle in the host: at wholeScale, centred, the rest
// of the host black. A host smaller than the device gets the device shrunk to
// the largest rectangle of the same shape that fits, centred. Empty (all 0)
// when either size is empty.
Rect placement(Size host, Size device);

// The device screen's rectangle inside `area` of a host window: placement()
// of the area's size, moved to where the area is.
Rect placementIn(Rect area, Size device);

// Whether `inner` lies wholly inside `outer`.
bool contains(Rect outer, Rect inner);

// The first of `areas` that holds the host point; none when no area does.
std::optional<std::size_t> areaAt(Point host, std::span<const Rect> areas);

// How one window of a display and the display's monitors (rectangles of the
// same root) share the showing: the monitors wholly inside the window are
// shown there (in the window's coordinates), the others need a window each.
// A monitor listed twice counts once.
struct Coverage {
  std::vector<Rect> inWindow;  // window coordinates
  std::vector<Rect> elsewhere; // root coordinates
};
Coverage shareCoverage(Rect window, std::span<const Rect> monitors);

// The device pixel under a host point, for a screen placed at `where`; none
// for a point on the black border or outside the host.
std::optional<Point> hostToDevice(Point host, Rect where, Size device);

// The device pixel under a host point, or for a point on the border or
// outside the host the device pixel nearest to it; none only when nothing is
// placed.
std::optional<Point> hostToNearestDevice(Point host, Rect where, Size device);

// The device pixel a click at a host point taps. In the show the whole host
// window is the device's: a click on the border taps the nearest edge pixel
// (hostToNearestDevice). The about page keeps its taps to the page itself
// (hostToDevice).
std::optional<Point> tappedPixel(Point host, Rect where, Size device, bool aboutPage);

// The scale of a new window: `preferred` or the largest smaller whole number
// at which the device fits in `usable`; never below 1.
std::int32_t windowScale(Size usable, Size device, std::int32_t preferred);

} // namespace backend
